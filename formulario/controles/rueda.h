#pragma once
// The wheel changes only the control the user is in. A list, a spin box, a
// scroll bar that is a Tab stop and a page strip take no focus from a wheel
// turn; one that does not hold the focus hands the turn on to what holds it
// (the page, which scrolls). A list or a box the user is in, or a list he
// has opened, turns with it as the toolkit's do; a page strip never turns
// its page on the wheel.
namespace controles {

// Puts the rule on the application, once: every window of the layer and
// every such control of it calls this as it is made.
void InstalaRuedaDelFoco();

}  // namespace controles
