# Fonts: data/card-games/fonts/fonts.txt lists the font table's TrueType
# faces, glyph sheets and bitmap fonts; pellor-fontgen makes them from the
# DejaVu faces of fonts-dejavu-core.
set(PELLOR_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu TrueType faces")
set(_font_recipe ${CMAKE_CURRENT_LIST_DIR}/fonts/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_font_recipe})
file(STRINGS ${_font_recipe} _font_lines REGEX "^[ \t]*(ttf|sheet|bitmap)[ \t]")
set(_font_outputs "")
set(_font_faces "")
foreach(_line ${_font_lines})
  string(REGEX MATCH "^[ \t]*([a-z]+)[ \t]+([0-9]+)[ \t]+([^ \t]+)" _ ${_line})
  set(_kind ${CMAKE_MATCH_1})
  set(_number ${CMAKE_MATCH_2})
  list(APPEND _font_faces ${PELLOR_DEJAVU_DIR}/${CMAKE_MATCH_3})
  if(_kind STREQUAL "ttf")
    list(APPEND _font_outputs ${PELLOR_CARD_LOOSE}/${_number}.ttf)
  elseif(_kind STREQUAL "sheet")
    math(EXPR _tex "2100000 + ${_number}")
    list(APPEND _font_outputs ${PELLOR_CARD_LOOSE}/${_tex}.tex)
  else()
    math(EXPR _tex "21000 + ${_number}")
    list(APPEND _font_outputs ${PELLOR_CARD_LOOSE}/${_number}.font ${PELLOR_CARD_LOOSE}/${_tex}.tex)
  endif()
endforeach()
list(REMOVE_DUPLICATES _font_faces)
add_custom_command(
  OUTPUT ${_font_outputs}
  COMMAND pellor-fontgen ${_font_recipe} ${PELLOR_DEJAVU_DIR} ${PELLOR_CARD_LOOSE}
  DEPENDS pellor-fontgen ${_font_recipe} ${_font_faces}
  COMMENT "Making the fonts"
  VERBATIM)
pellor_card_resources(${_font_outputs})
# Pellor Casino's data takes the same fonts.
set(PELLOR_CARD_FONT_FILES ${_font_outputs})
