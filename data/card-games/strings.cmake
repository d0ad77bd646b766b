# String tables: data/card-games/strings/<resource number>.txt, UTF-8, one
# "SID_KEY text" per line, become "TXT " resources in Windows-1252.
file(GLOB _string_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/strings/*.txt)
set(_string_outputs "")
foreach(_src ${_string_sources})
  get_filename_component(_name ${_src} NAME)
  list(APPEND _string_outputs ${PELLOR_CARD_LOOSE}/${_name})
endforeach()
if(_string_sources)
  add_custom_command(
    OUTPUT ${_string_outputs}
    COMMAND pellor-strtable ${PELLOR_CARD_LOOSE} ${_string_sources}
    DEPENDS pellor-strtable ${_string_sources}
    COMMENT "Building string tables"
    VERBATIM)
  pellor_card_resources(${_string_outputs})
endif()
