#pragma once
// Colours as the system writes them, as plain values that any layer can hold
// (the box model, page tables): RGB(r, g, b) is r + 256 g + 65536 b, and
// &H80000000 + n is the desktop's system colour n, resolved only when a
// control paints it. Controls give back exactly the value they were set to,
// so code can compare a BackColor with vbButtonFace.
#include <QtGlobal>

namespace texto {

using ColorVB = quint32;

constexpr ColorVB RGB(int r, int g, int b) {
    return ColorVB(r & 0xFF) | (ColorVB(g & 0xFF) << 8) | (ColorVB(b & 0xFF) << 16);
}
constexpr ColorVB vbScrollBars = 0x80000000;        // system colour 0
constexpr ColorVB vbWindowBackground = 0x80000005;  // system colour 5
constexpr ColorVB vbWindowText = 0x80000008;        // system colour 8
constexpr ColorVB vbButtonFace = 0x8000000F;        // system colour 15
constexpr ColorVB vbButtonText = 0x80000012;        // system colour 18
constexpr ColorVB vbBlack = RGB(0, 0, 0);
constexpr ColorVB vbWhite = RGB(255, 255, 255);
constexpr ColorVB vbCyan = RGB(0, 255, 255);
constexpr ColorVB vbAzulAyuda = RGB(0, 0, 192);  // dark blue of the help line

constexpr bool EsColorSistema(ColorVB c) { return (c & 0x80000000u) != 0; }
// n of a system colour &H80000000 + n.
constexpr int NumeroColorSistema(ColorVB c) { return int(c & 0xFF); }
// Red, green and blue of a colour that is not a system colour.
constexpr int Rojo(ColorVB c) { return int(c & 0xFF); }
constexpr int Verde(ColorVB c) { return int((c >> 8) & 0xFF); }
constexpr int Azul(ColorVB c) { return int((c >> 16) & 0xFF); }

}  // namespace texto
