# What `cmake --install` gives a host: the libraries, the headers, a CMake package and a pkg-config file.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The target WShared_verify_interface_header_sets compiles each of these headers alone.
file(GLOB_RECURSE headers CONFIGURE_DEPENDS platform/*.h XEB/*.h zelk/*.h)
target_sources(WShared INTERFACE FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
set_target_properties(WShared PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)

install(TARGETS WShared EXPORT WShared
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/WShared)
install(TARGETS wclient_x64 wkernel_x64 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/WShared)
install(EXPORT WShared NAMESPACE WShared:: FILE WSharedConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(WSharedConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/WSharedConfigVersion.cmake DESTINATION ${package_folder})

# The pkg-config file finds the rest from its own place, so the prefix can be chosen when installing.
file(RELATIVE_PATH includes_from_libraries ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/wshared.pc.in wshared.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/wshared.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
