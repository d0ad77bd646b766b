# Installs one program's menu entry (run by cmake --install). Its Exec line
# names the installed program by its full path, so the desktop lists and
# starts it even when PREFIX/bin is not on the session's PATH (a
# ~/.local/bin made after logging in is not, until the next login).
#
# Set before including: PELLOR_ENTRY (the built entry), PELLOR_PROGRAM and
# PELLOR_EXECUTABLE (its name and built file), PELLOR_BINDIR and
# PELLOR_DATADIR (GNUInstallDirs' relative or absolute folders),
# PELLOR_STAGE (a file of the build tree to write the entry to).
# A program not built is left out.
if(NOT EXISTS "${PELLOR_ENTRY}" OR NOT EXISTS "${PELLOR_EXECUTABLE}")
  return()
endif()

function(pellor_installed_path folder out)
  if(IS_ABSOLUTE "${folder}")
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

pellor_installed_path("${PELLOR_BINDIR}" _bin)
pellor_installed_path("${PELLOR_DATADIR}" _data)
set(_exec "${_bin}/${PELLOR_PROGRAM}")
if(_exec MATCHES "[\n\r]")
  message(FATAL_ERROR "The install folder \"${_bin}\" has a line break in its name: no menu entry can start it.")
endif()
# A path with anything but plain characters is quoted; inside the quotes ",
# `, $ and \ take a backslash, which the entry's own string escapes double
# again; a % is doubled as the Exec line's field codes ask.
if(NOT _exec MATCHES "^[A-Za-z0-9/._+,=@-]+$")
  string(REPLACE "\\" "\\\\\\\\" _exec "${_exec}")
  foreach(_reserved "\"" "`" "$")
    string(REPLACE "${_reserved}" "\\\\${_reserved}" _exec "${_exec}")
  endforeach()
  set(_exec "\"${_exec}\"")
endif()
string(REPLACE "%" "%%" _exec "${_exec}")

file(READ "${PELLOR_ENTRY}" _text)
string(REGEX MATCH "(^|\n)Exec=[^\n]*" _line "${_text}")
if(NOT _line)
  message(FATAL_ERROR "The menu entry ${PELLOR_ENTRY} has no Exec line.")
endif()
string(REGEX REPLACE "^\n" "" _line "${_line}")
string(REPLACE "${_line}" "Exec=${_exec}" _text "${_text}")
file(WRITE "${PELLOR_STAGE}" "${_text}")
file(INSTALL DESTINATION "${_data}/applications" TYPE FILE FILES "${PELLOR_STAGE}")
