# cmake --install: the public headers, libzintu.a, libzintu.so (with its SONAME link) and zintu.pc.
# OpenBLAS's triangular routines, HER2K and xerbla_ are members of both libraries, so nothing of
# OpenBLAS is needed to link; a static link needs the C++ runtime and the math library.
include(GNUInstallDirs)

install(TARGETS zintu zintu_shared
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(FILES "${CMAKE_SOURCE_DIR}/include/zintu.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/include/zintu" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        FILES_MATCHING PATTERN "*.h")

# zintu.pc finds the prefix from its own place, so an installed tree may be moved.
file(RELATIVE_PATH ZINTU_PC_TO_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" ZINTU_PC_TO_PREFIX "${ZINTU_PC_TO_PREFIX}")
set(ZINTU_PC_LIBS_PRIVATE "-lstdc++ -lm")
if(ZINTU_SANITIZE_UNDEFINED)
  # The library's units call the sanitizer's runtime.
  set(ZINTU_PC_LIBS_PRIVATE "-lubsan ${ZINTU_PC_LIBS_PRIVATE}")
endif()
configure_file("${CMAKE_SOURCE_DIR}/cmake/zintu.pc.in" "${CMAKE_BINARY_DIR}/zintu.pc" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/zintu.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
