#pragma once
// What game code may ask about where it runs. Ember runs only as its own program (a window,
// headless, or a browser page); it has no authoring tool, so code meant for an editor
// session never runs.
namespace ember {

class Platform {
 public:
  /// Whether the game runs inside an authoring tool rather than on a device: never in Ember.
  static bool runsInAuthoringTool() { return false; }
};

}  // namespace ember
