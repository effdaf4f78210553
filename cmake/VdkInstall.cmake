# cmake --install: the program and its tools in bin/, the shared libraries (private to the
# program) in lib/vdkview/, found through the executables' run path; the help, the desktop entry,
# the icons and the MIME types under share/ (app/desktop). The program finds its libraries and
# help from the prefix (PrjLibraryFolder, PrjHelpFolder).
include(GNUInstallDirs)
set(VDK_INSTALL_LIBDIR lib/vdkview)

foreach(lib platform kxgen kxlng kximg medax kxswp kxscpi)
  set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${lib} LIBRARY DESTINATION ${VDK_INSTALL_LIBDIR})
endforeach()

foreach(program vdkview vdkview-dde instrument-sim kxcdump)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${VDK_INSTALL_LIBDIR}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
