# Fills the program folder (run at build time).
file(MAKE_DIRECTORY ${BIN_DIR}/odbc)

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

file(WRITE ${BIN_DIR}/odbc/odbcinst.ini
"[${DRIVER_NAME}]
Description=SQLite3 ODBC driver with the Vorkul 2 Calculator setup
Driver=${DRIVER}
Setup=${SETUP}
UsageCount=1
")
# The installer fails its first add when odbc.ini does not exist yet.
if(NOT EXISTS ${BIN_DIR}/odbc/odbc.ini)
  file(WRITE ${BIN_DIR}/odbc/odbc.ini "")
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
