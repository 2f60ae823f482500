# Helpers shared by every folder.

# Precompiled Qt (and GoogleTest) headers, compiled once per kind of target instead of in every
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
# Targets of one kind share one precompiled header, compiled once by a small host target:
# a header per target cost ~150 MB of disk each and as much CPU as a source file.
function(lv41_pch_host host)
  if(NOT TARGET ${host})
    set(src ${PROJECT_BINARY_DIR}/pch_hosts/${host}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Compiles the shared precompiled header only.\n")
    endif()
    add_library(${host} STATIC ${src})
    target_link_libraries(${host} PRIVATE ${ARGN})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
endfunction()

# lv41_precompile(<target> CORE|WIDGETS [TEST]): the shared header set for the target's kind.
function(lv41_precompile target kind)
  if(NOT LV41_PCH)
    return()
  endif()
  cmake_parse_arguments(A "TEST" "" "" ${ARGN})
  if(kind STREQUAL "CORE")
    set(qt Qt6::Core)
    set(headers ${LV41_PCH_CORE})
  else()
    set(qt Qt6::Widgets)
    set(headers ${LV41_PCH_WIDGETS})
  endif()
  string(TOLOWER "lv41_pch_${kind}" host)
  if(A_TEST)
    string(APPEND host "_test")
    list(APPEND qt GTest::gtest GTest::gmock)
    list(APPEND headers <gtest/gtest.h> ${LV41_TEST_PRINTERS})
  endif()
  lv41_pch_host(${host} ${qt})
  if(A_TEST)
    lv41_test_options(${host})
  endif()
  get_target_property(host_headers ${host} PRECOMPILE_HEADERS)
  if(NOT host_headers)
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# GoogleTest's printers of the toolkit's types, seen by every test source.
set(LV41_TEST_PRINTERS ${PROJECT_SOURCE_DIR}/tests/support/qt_printers.h)

# lv41_core(<folder> SOURCES ... [DEPS ...]): the QtCore-only library <folder>_core.
function(lv41_core name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_core STATIC ${A_SOURCES})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC Qt6::Core ${A_DEPS})
  lv41_precompile(${name}_core CORE)
endfunction()

# lv41_forms(<folder> SOURCES ... [DEPS ...]): the widgets library <folder>_forms.
function(lv41_forms name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_forms STATIC ${A_SOURCES})
  target_include_directories(${name}_forms PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_forms PUBLIC Qt6::Widgets ${name}_core ${A_DEPS})
  lv41_precompile(${name}_forms WIDGETS)
endfunction()

# lv41_program(<name> SOURCES ... DEPS ...): one deliverable, installed into the bin folder.
function(lv41_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# Test sources are compiled without optimisation and in batches: most of their time went into
# optimising gtest's expansions and parsing the same headers once per file; the code under test
# keeps the build's optimisation.
option(LV41_UNITY_TESTS "Compile each test executable's sources in batches" ON)
function(lv41_test_options target)
  target_compile_options(${target} PRIVATE -O0)
  if(LV41_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a batch every test file is an included one, so the compiler takes a fixture of a file's
    # anonymous namespace for a header's type; the namespace is what keeps the fixtures apart.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# lv41_test(<name> SOURCES ... [LIBS ...] [GUI] [ALONE ...]): one GoogleTest executable, each test a
# CTest case. GUI tests get an offscreen QApplication, core tests a QCoreApplication. Sources listed
# under ALONE are kept out of the batches (their file-local names clash with another file's).
function(lv41_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS;ALONE" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_ALONE)
    set_source_files_properties(${A_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(A_GUI)
    target_link_libraries(${name} PRIVATE lv41_test_gui_main ${A_LIBS})
    lv41_precompile(${name} WIDGETS TEST)
  else()
    target_link_libraries(${name} PRIVATE lv41_test_core_main ${A_LIBS})
    lv41_precompile(${name} CORE TEST)
  endif()
  lv41_test_options(${name})
  if(NOT LV41_PCH)
    target_compile_options(${name} PRIVATE -include ${LV41_TEST_PRINTERS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # A test's name is its suite, its name and its parameter's index or given name; the parameter's
  # value is for the failure output, where it is printed as text.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LV41_TEST_BIN=${PROJECT_BINARY_DIR}/tests;LV41_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
