// The form's logic builds against QtCore alone and runs without a
// QApplication: what links declaracion_logica gets neither Qt Gui nor Widgets.
#if defined(QT_WIDGETS_LIB) || defined(QT_GUI_LIB)
#error "declaracion_logica must not bring Qt Gui or Widgets"
#endif

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(LogicaSinWidgets, CorreSinAplicacion) { EXPECT_EQ(QCoreApplication::instance(), nullptr); }
