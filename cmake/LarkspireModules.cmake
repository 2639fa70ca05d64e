# Each folder of src/core is one static library lk_<folder>; its sources are
# every .cpp in the folder, so adding a file needs no edit here.
function(lk_core_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(srcs)
    add_library(lk_${name} STATIC ${srcs})
    target_include_directories(lk_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src/core ${LK_GENERATED_DIR})
    target_link_libraries(lk_${name} PUBLIC ${M_DEPS})
  else()
    add_library(lk_${name} INTERFACE)
    target_include_directories(lk_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src/core ${LK_GENERATED_DIR})
    target_link_libraries(lk_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# Unit tests: every .cpp under tests/unit/<name>/ becomes one gtest binary test_<name>.
function(lk_unit_tests name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/${name}/*.cpp)
  if(srcs)
    add_executable(test_${name} ${srcs})
    set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${T_DEPS} lk_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${name} PRIVATE
      LK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LK_STAGE_DIR="${LK_STAGE_DIR}" LK_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
    add_test(NAME unit_${name} COMMAND test_${name})
  endif()
endfunction()
