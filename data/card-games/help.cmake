# The help pages: a product's help folder is copied beside the program into
# bin/help/, where the Help menu opens it (the card games' "help/index.html",
# the text of SID_CARD_HELPFILE).
function(pellor_help_pages target folder)
  file(GLOB _help_sources CONFIGURE_DEPENDS ${folder}/*)
  set(_help_outputs "")
  foreach(_src ${_help_sources})
    get_filename_component(_name ${_src} NAME)
    set(_out ${PELLOR_BIN_DIR}/help/${_name})
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E copy ${_src} ${_out}
      DEPENDS ${_src}
      COMMENT "Copying the help page ${_name}"
      VERBATIM)
    list(APPEND _help_outputs ${_out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_help_outputs})
endfunction()
pellor_help_pages(card_games_help ${CMAKE_CURRENT_LIST_DIR}/help)
