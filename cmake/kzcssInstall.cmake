# Installation: the public headers (the entry points, and the layout of the
# blocks exchanged with the host), the shared library, the tool, a CMake
# package (find_package(kzcss) gives kzcss::kzcss) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS kzcss EXPORT kzcssTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/kzcss/kzcss.h
              ${PROJECT_SOURCE_DIR}/include/kzcss/style_list.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kzcss)

if(TARGET kzcss_tool)
  # The installed tool finds the installed library next to it.
  set_target_properties(kzcss_tool PROPERTIES
      INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS kzcss_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(KZCSS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kzcss)
install(EXPORT kzcssTargets NAMESPACE kzcss:: DESTINATION ${KZCSS_CMAKE_DIR})
configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/kzcssConfig.cmake.in
    ${PROJECT_BINARY_DIR}/kzcssConfig.cmake
    INSTALL_DESTINATION ${KZCSS_CMAKE_DIR})
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/kzcssConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kzcssConfig.cmake
              ${PROJECT_BINARY_DIR}/kzcssConfigVersion.cmake
        DESTINATION ${KZCSS_CMAKE_DIR})

# pkg-config paths relative to the file itself: the prefix is chosen only at
# install time (cmake --install --prefix), after this file is generated.
file(RELATIVE_PATH KZCSS_PC_TO_PREFIX "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
configure_file(${PROJECT_SOURCE_DIR}/cmake/kzcss.pc.in
               ${PROJECT_BINARY_DIR}/kzcss.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kzcss.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
