#pragma once
// The controls declared only, for the headers of the windows that hold
// pointers to them; each control's own header defines it.

namespace controles {
class ArregloBotones;
class ArregloCajas;
class BotonComando;
class BotonOpcion;
class CajaMonto;
class CajaTexto;
class CasillaVerificacion;
class DialogoFila;
class Etiqueta;
class FamiliaOpciones;
class FechaMascara;
class GrillaDatos;
class ListaDesplegable;
class Marco;
class Pestanas;
}  // namespace controles
