#pragma once
// The cut widths of the printout: the most characters a text may print so
// that it ends before the next column's x, or before the sheet's edge when
// it is the last of its line, in the fixed-pitch face (a character is 0.6
// of the size: 96 twips at size 8, 84 at size 7). Without them a long value
// printed over its neighbour or ran off the sheet.
//
// | listing                      | column (x)               | size | room to      | characters |
// |------------------------------|--------------------------|------|--------------|------------|
// | non-domiciled payments       | address (6700)           | 8    | edge 11906   | 54         |
// | principal partners           | country (8000)           | 8    | share 9500   | 15         |
// | rented assets                | property address (9200)  | 8    | edge 16838   | 79         |
// | collaboration contracts      | description (1500)       | 7    | type 5500    | 47         |
// | collaboration contracts      | company name (8000)      | 7    | share 12000  | 47         |
// | vehicles                     | category (300)           | 7    | plate 1800   | 17         |
// | vehicles                     | plate (1800)             | 7    | date 2300    | 5          |
// | research projects            | "Ley 30309" value (15900)| 7    | edge 16838   | 11         |
// | complementary information    | e-mail addresses (9000)  | 8    | edge 11906   | 30         |
// | donations                    | donee's document (4250)  | 8    | number 4750  | 5 (right)  |
// | donations                    | donee's name (6300)      | 8    | date 10400   | 42         |
// | box 123 detail               | document type (250)      | 8    | number 2500  | 23         |
// | box detail annex (301...)    | name (4800)              | 8    | balance 9400 | 47         |
// | box 103/105/125... credits   | norm number (2500)       | 8    | type 3500    | 10         |
// | box 103/105/125... credits   | detail (10100)           | 8    | edge 11906   | 18         |

namespace impresion_declaracion {

inline constexpr int kCorteDireccionNoDomic = 54;
inline constexpr int kCortePaisSocio = 15;
inline constexpr int kCorteDireccionPredio = 79;
inline constexpr int kCorteDescripcionContrato = 47;
inline constexpr int kCorteRazonContrato = 47;
inline constexpr int kCorteCategoriaVehiculo = 17;
inline constexpr int kCortePlacaVehiculo = 5;
inline constexpr int kCorteLey30309 = 11;
inline constexpr int kCorteCorreo = 30;
inline constexpr int kCorteTipoDocDonatario = 5;
inline constexpr int kCorteNombreDonatario = 42;
inline constexpr int kCorteDocumentoExterior = 23;
inline constexpr int kCorteNombreContraparte = 47;
inline constexpr int kCorteNumeroNorma = 10;
inline constexpr int kCorteDetalleCredito = 18;

}  // namespace impresion_declaracion
