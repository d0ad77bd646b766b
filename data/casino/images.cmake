# Pellor Casino's pictures: data/casino/images/*.txt are recipes in the card
# games' format, drawn by pellor-imagegen into the casino's loose folder.
file(GLOB _casino_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/images/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_casino_recipes})
set(_casino_pictures "")
foreach(_recipe ${_casino_recipes})
  file(STRINGS ${_recipe} _lines REGEX "^[0-9]+[ \t]")
  foreach(_line ${_lines})
    string(REGEX MATCH "^[0-9]+" _number "${_line}")
    list(APPEND _casino_pictures ${PELLOR_CASINO_LOOSE}/${_number}.tex)
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${_casino_pictures}
  COMMAND pellor-imagegen ${PELLOR_CASINO_LOOSE} ${_casino_recipes}
  DEPENDS pellor-imagegen ${_casino_recipes}
  COMMENT "Drawing the casino's pictures"
  VERBATIM)
pellor_casino_resources(${_casino_pictures})
