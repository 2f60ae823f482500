# Helpers shared by every folder.

# Precompiled Qt (and GoogleTest) headers: each target compiles its set once instead of in every
# source. A ccache launcher is told to accept them (sloppiness), so cached builds keep hitting.
option(LV41_PCH "Precompile the Qt headers of every target" ON)
if(LV41_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(LV41_PCH_CORE <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QString> <QStringList> <QVector> <algorithm> <functional> <memory> <optional> <vector>)
set(LV41_PCH_WIDGETS ${LV41_PCH_CORE} <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMenuBar> <QPushButton> <QTableView> <QWidget>)
function(lv41_precompile target)
  if(LV41_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# lv41_core(<folder> SOURCES ... [DEPS ...]): the QtCore-only library <folder>_core.
function(lv41_core name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_core STATIC ${A_SOURCES})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC Qt6::Core ${A_DEPS})
  lv41_precompile(${name}_core ${LV41_PCH_CORE})
endfunction()

# lv41_forms(<folder> SOURCES ... [DEPS ...]): the widgets library <folder>_forms.
function(lv41_forms name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_forms STATIC ${A_SOURCES})
  target_include_directories(${name}_forms PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_forms PUBLIC Qt6::Widgets ${name}_core ${A_DEPS})
  lv41_precompile(${name}_forms ${LV41_PCH_WIDGETS})
endfunction()

# lv41_program(<name> SOURCES ... DEPS ...): one deliverable, installed into the bin folder.
function(lv41_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# lv41_test(<name> SOURCES ... [LIBS ...] [GUI]): one GoogleTest executable, each test a CTest case.
# GUI tests get an offscreen QApplication, core tests a QCoreApplication.
function(lv41_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE lv41_test_gui_main ${A_LIBS})
    lv41_precompile(${name} ${LV41_PCH_WIDGETS} <gtest/gtest.h>)
  else()
    target_link_libraries(${name} PRIVATE lv41_test_core_main ${A_LIBS})
    lv41_precompile(${name} ${LV41_PCH_CORE} <gtest/gtest.h>)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LV41_TEST_BIN=${PROJECT_BINARY_DIR}/tests;LV41_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
