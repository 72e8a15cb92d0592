#pragma once
// The look of the value boxes of a form, drawn faster: under the Fusion
// style a box's panel (its base and rounded frame, antialiased) costs more
// than its text, and a keystroke's cascade repaints many boxes. The panel is
// drawn once per size, state and palette into a kept image and copied; the
// pixels are the style's own (the style draws the image, over nothing, and
// copying it blends each pixel as drawing it would). Everything else is the
// application's style.
//
//   if (QStyle* s = controles::EstiloCajas()) caja->setStyle(s);
class QStyle;

namespace controles {

// The shared style for boxes; nullptr unless the application's style is
// Fusion. It lives with the application.
QStyle* EstiloCajas();

}  // namespace controles
