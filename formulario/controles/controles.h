#pragma once
// The controls layer of declform: Qt widgets with the behaviour of the
// Windows toolkit the system was designed for. Each header documents its
// controls; vb.h holds what they share (colours, own flags, keys, twips).
#include "formulario/controles/arreglos.h"
#include "formulario/controles/barraestado.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/mensajesqt.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
