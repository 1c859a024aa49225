# lumora_add_activity(NAME name SOURCES file... [LIBS lib...] [TESTS test.cpp...] [TEST_LIBS lib...])
#
# One folder of the module above the framework (a learning part, a personal-space activity, an arcade
# game): its static library lumora_<name>, which links the framework and LIBS and goes whole into
# liblumora.so, and one test program for each file of TESTS (tests/<test>.cpp), linked with the module's
# start-up and TEST_LIBS. The folder registers its scene classes and links from its own registration
# call, which activity_module/module_subsystems.cpp makes.
function(lumora_add_activity)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS;TESTS;TEST_LIBS" ${ARGN})
  if(NOT A_NAME OR NOT A_SOURCES)
    message(FATAL_ERROR "lumora_add_activity needs NAME and SOURCES")
  endif()
  set(target lumora_${A_NAME})
  add_library(${target} STATIC ${A_SOURCES})
  target_link_libraries(${target} PUBLIC lumora_framework ${A_LIBS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY LUMORA_ACTIVITIES ${target})
  foreach(test_source IN LISTS A_TESTS)
    get_filename_component(test_name ${test_source} NAME_WE)
    suite_add_test(NAME ${test_name} SOURCES ${test_source} LIBS lumora_module ${target} ${A_TEST_LIBS})
  endforeach()
endfunction()
