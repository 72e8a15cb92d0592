#pragma once
// The name a window shows for one of its controls, for messages that must
// name a field as the user sees it rather than by its column:
//
// - a label whose buddy is the control; a check box its own caption;
// - in a grid, the nearest label to its left on its row (a code list may
//   stand between, before its description), else the nearest label above
//   it in its column (past boxes of its own kind: a table's heading); in a
//   box layout, the label just before it (past options of its row); a row
//   that holds a layout of its own is looked at level by level outwards,
//   and a plain container as a control of its parent;
// - first in its frame, the frame's caption;
// - an option family as its first element, else its options' captions
//   ("No / Si").
//
// A hidden or empty label where one is looked for names nothing. A label of
// digits alone is a box's number: "casilla 837". The text is the one shown
// (access-key marks resolved), blanks and line breaks run together, without
// a closing ":". Empty when the window shows none.
#include <QString>

class QObject;
class QWidget;

namespace controles {

QString RotuloDe(const QObject* control);
// A label's text as a field's name: shown form, blanks run together, no
// closing ":", a number "casilla n".
QString ComoNombreDeCampo(const QString& caption);

}  // namespace controles
