#pragma once
// Pestanas: the tabbed container. Each page has two independent switches set
// by page index: TabVisible (the tab is shown) and TabEnabled (a visible tab
// that is not enabled shows its header but cannot be opened by the user).
// Tab is the page shown, read and written; writing it opens the page even
// when it is switched off, as code on the toolkit can. Switching off the page
// shown keeps it shown; hiding it opens a neighbouring visible page (Click
// runs).
//
// - Click(PreviousTab) runs after the page changes, by the user or by code,
//   at once (nested in setTab).
// - Abriendo(i) runs before page i opens, while it is still hidden: what is
//   built in it then shows with the page, laid out once.
// - GotFocus() runs when the strip receives the input focus (a click on a
//   tab header while the focus is elsewhere, SetFocus from code), and on a
//   tab's access key also while the strip has the focus. As on the
//   toolkit it is delivered as a pending event: it runs at the next DoEvents
//   or when the current reaction returns to the event loop, so a Click raised
//   by the same user click runs first. PorTabAtras() tells whether that focus
//   came by shift+Tab.
// - Pages are plain widgets (Pagina(i)) that hold the page's controls.
// - With MideVistas on, the strip's size hint counts only the page open and
//   the pages opened before, so a window of many long pages does not measure
//   every one of them to show its first (they scroll, or the window is sized
//   by other means); a page counts from the time it is first opened.
// - Tabs that do not fit the strip's width wrap onto further rows, each
//   caption whole, so every tab is reachable without scrolling; the row of
//   the open tab stands next to the page. RectPestana(i) is where the header
//   of page i is drawn.
#include <QTabWidget>

#include "formulario/controles/vb.h"

namespace controles {

class Pestanas : public QTabWidget {
    Q_OBJECT
public:
    explicit Pestanas(QWidget* parent = nullptr, const QString& nombre = QString());

    // Adds a page with its caption ("&" before the access key); returns it.
    QWidget* agregaPestana(const QString& caption);
    QWidget* Pagina(int i) const { return widget(i); }
    int Tabs() const { return count(); }

    int Tab() const { return currentIndex(); }
    void setTab(int i);

    bool TabEnabled(int i) const { return isTabEnabled(i); }
    void setTabEnabled(int i, bool v);
    bool TabVisible(int i) const { return isTabVisible(i); }
    void setTabVisible(int i, bool v);
    QString TabCaption(int i) const { return tabText(i); }
    void setTabCaption(int i, const QString& c) { setTabText(i, c); }

    bool Enabled() const { return HabilitadoPropio(this); }
    bool Visible() const { return VisiblePropio(this); }

    // Gives the strip the focus (its tab headers), as SetFocus does.
    void SetFocus();
    // The strip's last focus came by shift+Tab.
    bool PorTabAtras() const { return atras_; }

    // Opens the next page the user may open (the previous one with `atras`),
    // round the strip: Ctrl+Tab and Ctrl+shift+Tab from any control inside
    // it, the innermost strip around the control turning.
    void PasaPagina(bool atras);

    // At most n tabs a row (0, the default: as many as fit), as a design
    // that lays its tabs out in rows of n; a row that does not fit still
    // wraps.
    void setPestanasPorFila(int n);

    // Whether the size hint counts only the pages opened so far (off by
    // default: every visible page counts, as the toolkit's strip does).
    void setMideVistas(bool v);

    // The header of page i in the strip's tab bar (empty when hidden).
    QRect RectPestana(int i) const;

signals:
    // Page i is about to open, by the user or by code: it is not shown yet.
    void Abriendo(int i);
    // Page i was switched on or off (TabEnabled changed).
    void Habilitada(int i, bool v);
    void Click(int PreviousTab);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void paginaCambiada(int i);
    void avisaFoco();
    int anterior_ = -1;
    bool focoPendiente_ = false;
    bool atras_ = false;
    bool mideVistas_ = false;
};

}  // namespace controles
