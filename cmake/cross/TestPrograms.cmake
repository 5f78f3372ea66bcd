# Included at the end of tests/CMakeLists.txt in the Windows cross build.
# The subsystem programs that do not depend on POSIX run under Wine with the
# Win32 platform layer and carry the label "win32"; the others test what
# only the portable build has (its platform layer, the shared object's
# symbol table, dlopen) and stay native: they are not built here.
set(KZCSS_NATIVE_ONLY_TEST_PROGRAMS platform filter hardening)

# The test support library loads libkzcss.so with dlopen and reaches the
# portable KzGlobal* functions; Windows programs that need the DLL load it
# themselves (tests/win32).
if(TARGET kzcss_test_support)
  get_target_property(support_sources kzcss_test_support SOURCES)
  list(FILTER support_sources EXCLUDE REGEX "/(shared_library|entry_points)\\.cpp$")
  set_target_properties(kzcss_test_support PROPERTIES
                        SOURCES "${support_sources}")
  # The allocation-failure hook's aligned path calls posix_memalign, which
  # the Windows C run time lacks.
  target_sources(kzcss_test_support PRIVATE
                 ${CMAKE_SOURCE_DIR}/tests/win32/posix_memalign_shim.cpp)
  target_compile_options(kzcss_test_support PRIVATE
      -include ${CMAKE_SOURCE_DIR}/tests/win32/posix_memalign_shim.h)
endif()

# Test files that need POSIX (mmap, descriptors, dlopen of libkzcss.so)
# test the portable build; a cross-built program leaves them out and runs
# the rest of its cases under Wine.
set(KZCSS_POSIX_INCLUDE_PATTERN
    "^[ \t]*#[ \t]*include[ \t]*[<\"](sys/[a-z]+\\.h|unistd\\.h|dlfcn\\.h|fcntl\\.h|support/(shared_library|entry_points)\\.h)[>\"]")
function(kzcss_drop_posix_test_sources program)
  get_target_property(sources ${program} SOURCES)
  set(kept)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$" AND EXISTS ${source})
      file(STRINGS ${source} posix_lines REGEX "${KZCSS_POSIX_INCLUDE_PATTERN}")
      if(posix_lines)
        message(STATUS "Windows build: ${program} leaves out ${source} (POSIX)")
        continue()
      endif()
    endif()
    list(APPEND kept "${source}")
  endforeach()
  set_target_properties(${program} PROPERTIES SOURCES "${kept}")
endfunction()

get_directory_property(programs BUILDSYSTEM_TARGETS)
list(FILTER programs INCLUDE REGEX "^kzcss_.+_tests$")
foreach(program IN LISTS programs)
  string(REGEX REPLACE "^kzcss_(.+)_tests$" "\\1" subsystem ${program})
  if(subsystem IN_LIST KZCSS_NATIVE_ONLY_TEST_PROGRAMS)
    set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    set_tests_properties(${subsystem} PROPERTIES DISABLED TRUE)
  else()
    kzcss_drop_posix_test_sources(${program})
    set_tests_properties(${subsystem} PROPERTIES LABELS win32)
  endif()
endforeach()
