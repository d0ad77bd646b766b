# String tables: data/card-games/strings/<resource number>.txt, UTF-8, one
# "SID_KEY text" per line, become "TXT " resources in Windows-1252. They are
# packed into the English language archive "l8n-en.pod" beside the programs:
# the start-up loads the string tables from the language archives of the
# "LanguageCode" setting, before it opens "Pellor Card Games.pod". Pellor
# Casino's tables (data/casino/strings/) join the same archive.
set(PELLOR_CARD_LANGUAGE ${CMAKE_BINARY_DIR}/data/card-games/l8n-en)
file(MAKE_DIRECTORY ${PELLOR_CARD_LANGUAGE})
file(GLOB _string_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/strings/*.txt
     ${CMAKE_CURRENT_LIST_DIR}/../casino/strings/*.txt)
set(_string_outputs "")
foreach(_src ${_string_sources})
  get_filename_component(_name ${_src} NAME)
  list(APPEND _string_outputs ${PELLOR_CARD_LANGUAGE}/${_name})
endforeach()
if(_string_sources)
  add_custom_command(
    OUTPUT ${_string_outputs}
    COMMAND pellor-strtable ${PELLOR_CARD_LANGUAGE} ${_string_sources}
    DEPENDS pellor-strtable ${_string_sources}
    COMMENT "Building string tables"
    VERBATIM)
  set(_language_archive ${PELLOR_BIN_DIR}/l8n-en.pod)
  add_custom_command(
    OUTPUT ${_language_archive}
    COMMAND pellor-pod pack ${PELLOR_CARD_LANGUAGE} ${_language_archive}
    DEPENDS pellor-pod ${_string_outputs}
    COMMENT "Packing l8n-en.pod"
    VERBATIM)
  add_custom_target(card_games_strings ALL DEPENDS ${_language_archive})
endif()
