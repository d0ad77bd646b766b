# The casino's help: data/casino/help/ is copied into bin/help/, beside the
# card games' pages and their stylesheet, where the Help menu opens
# "help/casino.html" (the text of SID_CASINO_HELPFILE); the "help" folder is
# installed whole.
file(GLOB _casino_help_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/help/*)
set(_casino_help_outputs "")
foreach(_src ${_casino_help_sources})
  get_filename_component(_name ${_src} NAME)
  set(_out ${PELLOR_BIN_DIR}/help/${_name})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${_src} ${_out}
    DEPENDS ${_src}
    COMMENT "Copying the casino's help page ${_name}"
    VERBATIM)
  list(APPEND _casino_help_outputs ${_out})
endforeach()
add_custom_target(casino_help ALL DEPENDS ${_casino_help_outputs})
