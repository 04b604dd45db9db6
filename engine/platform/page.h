#pragma once
// What the engine asks of the browser page it runs in. A desktop program has no page; there
// each answer is the desktop's.
namespace ember::page {

/// Whether sound can be heard yet. Browsers keep a page's audio suspended until its first
/// touch, click or key press; a desktop always can.
bool soundAllowed();

}  // namespace ember::page
