# Helpers shared by every folder.

# lv41_core(<folder> SOURCES ... [DEPS ...]): the QtCore-only library <folder>_core.
function(lv41_core name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_core STATIC ${A_SOURCES})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC Qt6::Core ${A_DEPS})
endfunction()

# lv41_forms(<folder> SOURCES ... [DEPS ...]): the widgets library <folder>_forms.
function(lv41_forms name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_forms STATIC ${A_SOURCES})
  target_include_directories(${name}_forms PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_forms PUBLIC Qt6::Widgets ${name}_core ${A_DEPS})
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
  else()
    target_link_libraries(${name} PRIVATE lv41_test_core_main ${A_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LV41_TEST_BIN=${PROJECT_BINARY_DIR}/tests;LV41_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
