#pragma once
// The busy pointer: one state for the whole program, as the screen's mouse
// pointer of the toolkit (hourglass or default). Espera() and Normal() set it
// as the system's code does; a PunteroOcupado scope puts the hourglass up for
// its lifetime and, when the last live scope ends, the default pointer back,
// on every path out of the scope (returns and exceptions alike).
namespace controles {

void PunteroEspera();  // Screen.MousePointer = vbHourglass
void PunteroNormal();  // Screen.MousePointer = vbDefault
bool PunteroEnEspera();

class PunteroOcupado {
public:
    PunteroOcupado();
    ~PunteroOcupado();
    PunteroOcupado(const PunteroOcupado&) = delete;
    PunteroOcupado& operator=(const PunteroOcupado&) = delete;
    static int vivos();  // live scopes (tests)
};

// While a message box is up the user needs the arrow: the box suspends the
// hourglass and puts the state back when it closes.
class PunteroSuspendido {
public:
    PunteroSuspendido();
    ~PunteroSuspendido();
    PunteroSuspendido(const PunteroSuspendido&) = delete;
    PunteroSuspendido& operator=(const PunteroSuspendido&) = delete;

private:
    bool estaba_;
};

}  // namespace controles
