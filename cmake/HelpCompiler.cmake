# The help compiler, tools/helpfile/HelpCompiler.pas: Free Pascal's chm units
# (the ones chmcmd is made of), built here when CMake configures the build, so
# that whether a help file can be made is known before anything is built.
# VORKUL2_HELP_COMPILER is its path, or empty when it cannot be built.
set(VORKUL2_HELP_COMPILER "")
set(source ${CMAKE_SOURCE_DIR}/tools/helpfile/HelpCompiler.pas)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
find_program(FPC fpc)
if(NOT FPC)
  set(VORKUL2_HELP_COMPILER_MISSING "the Free Pascal compiler (Debian package fp-compiler) is not installed")
  return()
endif()
set(folder ${CMAKE_BINARY_DIR}/tools/helpcompiler)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${FPC} -O2 -FU${folder} -o${folder}/HelpCompiler ${source}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  set(VORKUL2_HELP_COMPILER ${folder}/HelpCompiler)
else()
  set(VORKUL2_HELP_COMPILER_MISSING "the help compiler could not be built with Free Pascal's chm units \
(Debian packages fp-units-fcl and fp-units-misc): ${out}")
endif()
