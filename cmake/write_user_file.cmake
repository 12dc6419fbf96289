# Writes the user file with its first-run text, unless the player has one.
if(NOT EXISTS "${USER_FILE}")
  file(WRITE "${USER_FILE}" "EDITME\r\n")
endif()
