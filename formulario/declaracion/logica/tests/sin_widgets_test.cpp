// The check is the build's: what links declaracion_logica gets neither Qt Gui
// nor Widgets, or this file does not compile. The case only makes it a test
// that runs, and without a QApplication.
#if defined(QT_WIDGETS_LIB) || defined(QT_GUI_LIB)
#error "declaracion_logica must not bring Qt Gui or Widgets"
#endif

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(LogicaSinWidgets, CompilaSinQtGuiNiWidgets) {
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}
