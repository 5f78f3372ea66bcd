# GoogleTest for the Windows cross build. Debian ships GoogleTest as source
# in /usr/src/googletest; it is built here with the cross compiler, so the
# Windows test programs use the same test framework as the native ones.
# Provides the targets GTest::gtest and GTest::gtest_main (and the older
# names GTest::GTest and GTest::Main), like CMake's own FindGTest.
set(KZCSS_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources to build for the cross build")

if(NOT TARGET gtest)
  if(NOT EXISTS ${KZCSS_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    if(GTest_FIND_REQUIRED)
      message(FATAL_ERROR "GoogleTest sources not found in "
              "${KZCSS_GOOGLETEST_SOURCE_DIR} (install googletest)")
    endif()
    set(GTest_FOUND FALSE)
    return()
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KZCSS_GOOGLETEST_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

foreach(name gtest gtest_main)
  if(NOT TARGET GTest::${name})
    add_library(GTest::${name} ALIAS ${name})
  endif()
endforeach()
if(NOT TARGET GTest::GTest)
  add_library(GTest::GTest ALIAS gtest)
endif()
if(NOT TARGET GTest::Main)
  add_library(GTest::Main ALIAS gtest_main)
endif()

set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)
