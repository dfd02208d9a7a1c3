# Compiles the help file into the program folder and records the help viewer as
# installed there (run at build time). Whatever fails is reported and leaves no
# help file behind, so the program falls back on its built-in help; the build
# itself goes on.
file(REMOVE ${STAMP})

macro(no_help_file why)
  file(REMOVE ${BIN_DIR}/vorkul2calc.chm)
  message(WARNING "No help file vorkul2calc.chm: ${why}. The program uses its built-in help.")
  return()
endmacro()

if(NOT HELP_COMPILER)
  no_help_file("the help compiler could not be built")
endif()

file(REMOVE_RECURSE ${PROJECT_DIR})
execute_process(COMMAND ${GENERATOR} ${PROJECT_DIR} RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  no_help_file("writing the help project failed (${rc}): ${out}")
endif()

execute_process(COMMAND ${HELP_COMPILER} vorkul2calc.hhp
  WORKING_DIRECTORY ${PROJECT_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${PROJECT_DIR}/vorkul2calc.chm)
  no_help_file("the help compiler failed (${rc}): ${out}")
endif()
file(COPY_FILE ${PROJECT_DIR}/vorkul2calc.chm ${BIN_DIR}/vorkul2calc.chm)

execute_process(COMMAND ${GENERATOR} --viewer ${BIN_DIR} RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(WARNING "The help viewer could not be recorded as installed (${rc}): ${out}. "
    "The program uses its built-in help.")
  return()
endif()
file(TOUCH ${STAMP})
