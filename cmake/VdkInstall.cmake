# cmake --install: the program and its tools in bin/, the shared libraries (private to the
# program) in lib/vdkview/, found through the executables' run path; the help, the desktop entry,
# the icons and the MIME types under share/ (app/desktop). The program finds its libraries and
# help from the prefix (PrjLibraryFolder, PrjHelpFolder).
include(GNUInstallDirs)
set(VDK_INSTALL_LIBDIR lib/vdkview)

# The installed program and libraries carry no debug information: it goes to a file of its own
# under lib/debug (where gdb looks for it, found through the binary's debug link), so that a
# start reads and maps only what runs.
function(vdk_install_split_debug folder file)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  install(CODE "
    set(binary \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/${file}\")
    set(debug_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug\${CMAKE_INSTALL_PREFIX}/${folder}\")
    file(MAKE_DIRECTORY \"\${debug_dir}\")
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"\${binary}\"
                            \"\${debug_dir}/${file}.debug\" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-debug
                            \"--add-gnu-debuglink=\${debug_dir}/${file}.debug\" \"\${binary}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
endfunction()

foreach(lib platform kxgen kxlng kximg medax kxswp kxscpi)
  set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${lib} LIBRARY DESTINATION ${VDK_INSTALL_LIBDIR})
  vdk_install_split_debug(${VDK_INSTALL_LIBDIR} lib${lib}.so)
endforeach()

foreach(program vdkview vdkview-dde instrument-sim kxcdump)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${VDK_INSTALL_LIBDIR}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    vdk_install_split_debug(${CMAKE_INSTALL_BINDIR} ${program})
  endif()
endforeach()
