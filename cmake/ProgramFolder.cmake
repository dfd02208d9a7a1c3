# Fills the program folder (run at build time). The ODBC folder is the
# program's own: a start registers its driver there and writes its data source.
if(NOT EXISTS ${BIN_DIR}/vorkul2.dat)
  execute_process(COMMAND ${SQLITE3} ${BIN_DIR}/vorkul2.dat.new
    INPUT_FILE ${SCHEMA} RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND EXISTS ${SAMPLE})
    execute_process(COMMAND ${SQLITE3} ${BIN_DIR}/vorkul2.dat.new INPUT_FILE ${SAMPLE} RESULT_VARIABLE rc)
  endif()
  if(NOT rc EQUAL 0)
    file(REMOVE ${BIN_DIR}/vorkul2.dat.new)
    message(FATAL_ERROR "Could not create vorkul2.dat")
  endif()
  file(RENAME ${BIN_DIR}/vorkul2.dat.new ${BIN_DIR}/vorkul2.dat)
  message(STATUS "Created ${BIN_DIR}/vorkul2.dat")
endif()

if(NOT EXISTS ${BIN_DIR}/vorkul2calc.ini)
  file(WRITE ${BIN_DIR}/vorkul2calc.ini
"[Database]
Password=${DB_PASSWORD}
Placeholder=${PLACEHOLDER}

[Update]
Host=${UPDATE_HOST}
")
endif()
# It holds the database password: readable by its owner only.
file(CHMOD ${BIN_DIR}/vorkul2calc.ini PERMISSIONS OWNER_READ OWNER_WRITE)
