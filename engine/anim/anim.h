#pragma once
// Ember's animation: an Animator component plays an AnimatorController asset on its object.
// The controller holds bool and trigger parameters, states with clips, and transitions;
// clips hold transform keys (local position, Euler angles in degrees, scale) of the
// animator's object or of descendants named by path, sampled linearly, and events that
// call a method of a component on the animator's object by name.
//
// Each frame (component update, by Time::deltaTime), in order: the state's time advances
// (a clip that does not loop stops at its end; a looping one wraps); events whose time was
// passed fire, each exactly once per pass, also when a step jumps over several, and an
// event at the end of a clip that does not loop fires once when the end is reached; the
// pose is written; then at most one transition fires: any-state transitions first, then
// those of the current state, in file order. Entering a state starts it at time 0 and
// writes its first pose at once (no cross-fade). play(name) enters a state directly.
// Events bind through bindEvent() or the method lookup that the data registry installs.
// This module does not blend between states, animate materials, or drive skinning.
//
// Controller files (assets/anim/*.json):
//
//   {
//     "name": "hand",                                   optional; the file name otherwise
//     "parameters": [
//       { "name": "Swipe", "type": "trigger" },
//       { "name": "Rest",  "type": "bool", "default": false }
//     ],
//     "clips": {                                        optional clips, by name
//       "fan": {
//         "length": 0.8,                                optional; last key or event otherwise
//         "loop": false,                                optional, false
//         "curves": [
//           { "path": "",             "property": "euler",
//             "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [-35, 0, 0] } ] },
//           { "path": "Palm/Fingers", "property": "position",   also "scale"
//             "keys": [ { "time": 0.2, "value": [0, 0.1, 0] } ] }
//         ],
//         "events": [ { "time": 0.8, "method": "HandSwipeDone" } ]
//       }
//     },
//     "states": [
//       { "name": "Idle" },                             no clip: holds the pose (and counts
//                                                       as past its end for exit times)
//       { "name": "Fan", "clip": "fan", "speed": 1 }    "clip": a name in "clips", a clip
//     ],                                                file "clips/x.json" (relative to this
//                                                       file, not above it) or a clip object
//     "defaultState": "Idle",                           optional; the first state otherwise
//     "transitions": [
//       { "from": "Idle", "to": "Fan", "conditions": [ { "trigger": "Swipe" } ] },
//       { "from": "Fan",  "to": "Idle", "exitTime": 1.0 },
//       { "from": "*",    "to": "Idle", "conditions": [ { "bool": "Rest", "is": true } ],
//         "canTransitionToSelf": false }
//     ]
//   }
//
// Transitions: "from" "*" is any state; every condition must hold ("trigger": set;
// "bool": equal to "is", default true); "exitTime" (normalized: seconds in the state / clip
// length, 1 = the end of one pass) must also be reached when given. A transition needs a
// condition or an exit time. A transition that fires clears the triggers it tested, so one
// setTrigger moves the machine once. Unknown keys and names are load faults, each reported
// with the file and the JSON path.
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
