# Helpers shared by every folder's CMakeLists.txt.

# Adds a folder when it already has a CMakeLists.txt, so that folders can
# arrive one at a time.
function(kolpa_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# One X server for every XVFB test of a CTest run: the fixture "xvfb" starts
# it before the first of them and stops it after the last (cmake/xvfb). The
# fixtures "xvfb_<manager>" do the same for a desktop under a real window
# manager (kolpa_bajo_gestor).
set(KOLPA_XVFB ${CMAKE_BINARY_DIR}/xvfb)
set(KOLPA_GESTORES i3 xfwm4 fvwm openbox weston)
# The root CMakeLists.txt calls it once.
function(kolpa_fixture_xvfb)
  foreach(g "" ${KOLPA_GESTORES})
    if(g)
      set(f xvfb_${g})
    else()
      set(f xvfb)
    endif()
    add_test(NAME ${f}_inicia COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb inicia ${CMAKE_BINARY_DIR}/${f} ${g})
    add_test(NAME ${f}_termina COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb termina ${CMAKE_BINARY_DIR}/${f})
    set_tests_properties(${f}_inicia PROPERTIES FIXTURES_SETUP ${f} TIMEOUT 60)
    set_tests_properties(${f}_termina PROPERTIES FIXTURES_CLEANUP ${f} TIMEOUT 60)
  endforeach()
endfunction()

# kolpa_bajo_gestor(test manager [FILTRO gtest-filter] [ENTORNO VAR=value...])
# Runs the test (a kolpa_test) again, as test_manager, on the desktop of
# that manager (i3, xfwm4, fvwm, openbox, weston: cmake/xvfb), with the test's environment
# but its platform; one at a time on each desktop. Without the manager
# installed it is a skip, except under CI.
function(kolpa_bajo_gestor prueba gestor)
  cmake_parse_arguments(KG "" "FILTRO" "ENTORNO" ${ARGN})
  set(nombre ${prueba}_${gestor})
  add_test(NAME ${nombre} COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb corre
           ${CMAKE_BINARY_DIR}/xvfb_${gestor} $<TARGET_FILE:${prueba}>)
  get_test_property(${prueba} ENVIRONMENT env)
  list(FILTER env EXCLUDE REGEX "^(QT_QPA_PLATFORM|GTEST_FILTER)=")
  if(KG_FILTRO)
    list(APPEND env "GTEST_FILTER=${KG_FILTRO}")
  endif()
  list(APPEND env ${KG_ENTORNO})
  set_tests_properties(${nombre} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600
                       SKIP_REGULAR_EXPRESSION "KOLPA omitida: "
                       FIXTURES_REQUIRED xvfb_${gestor} RESOURCE_LOCK xvfb_${gestor})
endfunction()

# The compile options of a test's own code (kolpa_test) and of its
# precompiled headers' donor.
set(KOLPA_OPCIONES_PRUEBA -O0 -g1)

# kolpa_test(NAME sources... LIBS libs... [GUI] [XVFB])
# One GoogleTest executable registered as one CTest test. GUI tests run on the
# offscreen platform; XVFB tests on the run's one X server.
function(kolpa_test name)
  cmake_parse_arguments(KT "GUI;XVFB" "" "LIBS" ${ARGN})
  add_executable(${name} ${KT_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES KOLPA_PRUEBA TRUE)
  target_link_libraries(${name} PRIVATE ${KT_LIBS} GTest::gtest GTest::gmock)
  # A test's own code unoptimised compiles in about half the time, and with
  # line tables alone (backtraces keep their files and lines) in a tenth
  # less; the code it tests is built as the programs build it.
  target_compile_options(${name} PRIVATE ${KOLPA_OPCIONES_PRUEBA})
  if(NOT KT_GUI AND NOT KT_XVFB)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(KT_XVFB)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb corre ${KOLPA_XVFB} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(env "LC_ALL=C.UTF-8")
  if(KT_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The fuzz targets' build is a sanitizer build too (scripts/test runs the
  # tests there).
  if(SANITIZE OR FUZZ)
    # Leaks are checked where no QApplication runs: the window and X tests
    # hold what the toolkit and its plugins keep for the process's life.
    if(KT_GUI OR KT_XVFB)
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
    else()
      list(APPEND env "ASAN_OPTIONS=detect_leaks=1")
    endif()
    list(APPEND env "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  # A case the machine cannot reach is a skip, not a pass (pruebas/omision.h).
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600
                       SKIP_REGULAR_EXPRESSION "KOLPA omitida: ")
  if(KT_XVFB)
    # One server: windows of two tests at once could meet by their titles.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED xvfb RESOURCE_LOCK xvfb)
  endif()
endfunction()

# kolpa_carpeta(target folder...)
# The target's headers are included from the source root ("formulario/shell/
# estado.h"), but only by code that links the target: each target gets its
# own include tree under the build folder holding a link to its folder alone,
# and passes it on to what links it. A header that includes a folder its
# target does not link fails to compile.
function(kolpa_carpeta target)
  set(arbol ${CMAKE_BINARY_DIR}/incluye/${target})
  foreach(carpeta ${ARGN})
    get_filename_component(padre ${arbol}/${carpeta} DIRECTORY)
    file(MAKE_DIRECTORY ${padre})
    if(NOT IS_SYMLINK ${arbol}/${carpeta})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${carpeta} ${arbol}/${carpeta} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(tipo ${target} TYPE)
  if(tipo STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${arbol})
  elseif(tipo STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${arbol})
  else()
    target_include_directories(${target} PUBLIC ${arbol})
  endif()
endfunction()

# kolpa_moc_donde_hace_falta(folder)
# AUTOMOC off on every target of the folder and those below it none of whose
# sources (nor the header beside each) declares a Qt meta-object. Most
# targets, the tests among them, have nothing to moc, and each moc step and
# its compiled unit cost a fresh build time for nothing. The root
# CMakeLists.txt calls it once, after every folder.
function(kolpa_moc_donde_hace_falta carpeta)
  get_property(objetivos DIRECTORY ${carpeta} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${objetivos})
    get_target_property(tipo ${t} TYPE)
    get_target_property(moc ${t} AUTOMOC)
    if(tipo STREQUAL "UTILITY" OR tipo STREQUAL "INTERFACE_LIBRARY" OR NOT moc)
      continue()
    endif()
    get_target_property(fuentes ${t} SOURCES)
    get_target_property(raiz ${t} SOURCE_DIR)
    set(hace_falta FALSE)
    foreach(f ${fuentes})
      if(f MATCHES "^\\$<")
        set(hace_falta TRUE)  # not known before generation: keep moc
        break()
      endif()
      if(NOT IS_ABSOLUTE ${f})
        set(f ${raiz}/${f})
      endif()
      get_filename_component(d ${f} DIRECTORY)
      get_filename_component(n ${f} NAME_WLE)
      foreach(archivo ${f} ${d}/${n}.h)
        if(EXISTS ${archivo})
          file(STRINGS ${archivo} hallado REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(hallado)
            set(hace_falta TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(hace_falta)
        break()
      endif()
    endforeach()
    if(NOT hace_falta)
      set_target_properties(${t} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subcarpetas DIRECTORY ${carpeta} PROPERTY SUBDIRECTORIES)
  foreach(s ${subcarpetas})
    kolpa_moc_donde_hace_falta(${s})
  endforeach()
endfunction()

# Precompiled headers: the toolkit's, the standard library's and the test
# framework's headers take about half of a unit's compile time, parsed anew by
# every unit. Each target gets the set that matches what it links (the
# widgets or QtCore alone, the test framework for tests), so no target sees a
# header its libraries do not provide. Four donors hold them once each (the
# libraries' with the build's own options, the tests' with theirs) and every
# target reuses one: GCC checks a header against the unit's macros itself
# (-Winvalid-pch). The compiler cache keeps hitting with sloppiness
# pch_defines, time_macros (scripts/entorno). GCC only: clang refuses a
# precompiled header whose command-line macros differ, and the paths it is
# handed behind -Xclang would make every clone's units miss the cache.
set(KOLPA_PCH_NUCLEO <algorithm> <functional> <map> <memory> <optional> <set>
    <vector> <QString> <QStringList> <QVariant> <QFile> <QFileInfo> <QDir>
    <QDate> <QRegularExpression>)
set(KOLPA_PCH_WIDGETS <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit>
    <QComboBox> <QPushButton> <QCheckBox> <QRadioButton> <QTableView>
    <QScrollBar> <QKeyEvent> <QVBoxLayout> <QHBoxLayout> <QGridLayout>
    <QPointer> <QTimer>)
set(KOLPA_PCH_PRUEBA <gtest/gtest.h> <QTemporaryDir>)

# kolpa_usa_widgets(target var): var is TRUE when the target links the
# widgets, itself or through what it links.
function(kolpa_usa_widgets t var)
  get_property(visto GLOBAL PROPERTY KOLPA_WIDGETS_${t} SET)
  if(visto)
    get_property(r GLOBAL PROPERTY KOLPA_WIDGETS_${t})
    set(${var} ${r} PARENT_SCOPE)
    return()
  endif()
  set(r FALSE)
  if(t MATCHES "^Qt6?::(Widgets|PrintSupport)$")
    set(r TRUE)
  elseif(TARGET ${t} AND NOT t MATCHES "::")
    get_target_property(tipo ${t} TYPE)
    set(libs)
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND libs ${l})
      endif()
    endif()
    get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
    if(l)
      list(APPEND libs ${l})
    endif()
    foreach(d ${libs})
      if(d MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(d ${CMAKE_MATCH_1})
      endif()
      if(d MATCHES "^\\$<")
        continue()
      endif()
      kolpa_usa_widgets(${d} dr)
      if(dr)
        set(r TRUE)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY KOLPA_WIDGETS_${t} ${r})
  set(${var} ${r} PARENT_SCOPE)
endfunction()

# kolpa_cabeceras_pch(var prueba widgets): the headers of one set.
function(kolpa_cabeceras_pch var prueba widgets)
  set(cabeceras ${KOLPA_PCH_NUCLEO})
  if(widgets)
    list(APPEND cabeceras ${KOLPA_PCH_WIDGETS})
  endif()
  if(prueba)
    list(APPEND cabeceras ${KOLPA_PCH_PRUEBA})
  endif()
  set(${var} ${cabeceras} PARENT_SCOPE)
endfunction()

function(kolpa_donante_pch nombre prueba widgets)
  set(vacio ${CMAKE_BINARY_DIR}/kolpa_pch_vacio.cpp)
  if(NOT EXISTS ${vacio})
    file(WRITE ${vacio} "// the donor of a precompiled header has one empty unit\n")
  endif()
  add_library(${nombre} OBJECT ${vacio})
  set_target_properties(${nombre} PROPERTIES AUTOMOC OFF KOLPA_DONANTE TRUE)
  if(widgets)
    target_link_libraries(${nombre} PRIVATE Qt6::Widgets)
  else()
    target_link_libraries(${nombre} PRIVATE Qt6::Core)
  endif()
  if(prueba)
    target_link_libraries(${nombre} PRIVATE GTest::gtest)
    target_compile_options(${nombre} PRIVATE ${KOLPA_OPCIONES_PRUEBA})
  endif()
  kolpa_cabeceras_pch(cabeceras "${prueba}" "${widgets}")
  target_precompile_headers(${nombre} PRIVATE ${cabeceras})
endfunction()

# kolpa_encabezados_precompilados(): the root CMakeLists.txt calls it once,
# after every folder.
function(kolpa_encabezados_precompilados)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  kolpa_donante_pch(kolpa_pch_lib FALSE FALSE)
  kolpa_donante_pch(kolpa_pch_lib_widgets FALSE TRUE)
  kolpa_donante_pch(kolpa_pch_prueba TRUE FALSE)
  kolpa_donante_pch(kolpa_pch_prueba_widgets TRUE TRUE)
  kolpa_pch_carpeta(${CMAKE_SOURCE_DIR})
endfunction()

function(kolpa_pch_carpeta carpeta)
  get_property(objetivos DIRECTORY ${carpeta} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${objetivos})
    get_target_property(tipo ${t} TYPE)
    if(NOT tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(donante ${t} KOLPA_DONANTE)
    if(donante)
      continue()
    endif()
    get_target_property(prueba ${t} KOLPA_PRUEBA)
    kolpa_usa_widgets(${t} widgets)
    set(d kolpa_pch)
    if(prueba)
      set(d ${d}_prueba)
    else()
      set(d ${d}_lib)
    endif()
    if(widgets)
      set(d ${d}_widgets)
    endif()
    set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${d})
    add_dependencies(${t} ${d})
  endforeach()
  get_property(subcarpetas DIRECTORY ${carpeta} PROPERTY SUBDIRECTORIES)
  foreach(s ${subcarpetas})
    kolpa_pch_carpeta(${s})
  endforeach()
endfunction()
