# Card faces: the free Tigullio International deck (Luciano Montanaro, LGPL-2+,
# from Debian's kdegames-card-data-kf5) laid out by pellor-cardfaces on one
# sheet, rendered by rsvg-convert (librsvg2-bin) and cut into the four face
# sets: standard 3150144, large index 3150140, Halloween 3150164 and simple
# faces 3150168, each as four pictures (one per seat design) of 54 cels.
set(PELLOR_CARD_DECK /usr/share/carddecks/svg-tigullio-international/tigullio-international.svgz)
find_program(PELLOR_RSVG_CONVERT rsvg-convert)
if(NOT PELLOR_RSVG_CONVERT OR NOT EXISTS ${PELLOR_CARD_DECK})
  message(FATAL_ERROR "The card faces need rsvg-convert and ${PELLOR_CARD_DECK}: "
                      "install librsvg2-bin and kdegames-card-data-kf5 (scripts/deps.sh lists them).")
endif()
set(_faces_dir ${CMAKE_BINARY_DIR}/data/card-games/cardfaces)
file(MAKE_DIRECTORY ${_faces_dir})
set(_face_outputs "")
foreach(_set 3150140 3150144 3150164 3150168)
  foreach(_design 0 1 2 3)
    math(EXPR _number "${_set} + ${_design}")
    list(APPEND _face_outputs ${PELLOR_CARD_LOOSE}/${_number}.tex)
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${_faces_dir}/sheet.png
  COMMAND pellor-cardfaces sheet ${PELLOR_CARD_DECK} ${_faces_dir}/sheet.svg
  COMMAND ${PELLOR_RSVG_CONVERT} -o ${_faces_dir}/sheet.png ${_faces_dir}/sheet.svg
  DEPENDS pellor-cardfaces ${PELLOR_CARD_DECK}
  COMMENT "Rendering the card faces"
  VERBATIM)
add_custom_command(
  OUTPUT ${_face_outputs}
  COMMAND pellor-cardfaces cut ${_faces_dir}/sheet.png ${PELLOR_CARD_LOOSE}
  DEPENDS pellor-cardfaces ${_faces_dir}/sheet.png
  COMMENT "Cutting the card faces"
  VERBATIM)
pellor_card_resources(${_face_outputs})
# Crazy Eights' own faces from the same sheet: the game's cel order with its
# special cards, upright and turned for the side seats.
set(_crazy_faces ${PELLOR_CARD_LOOSE}/3406032.tex ${PELLOR_CARD_LOOSE}/3406033.tex ${PELLOR_CARD_LOOSE}/3406034.tex)
add_custom_command(
  OUTPUT ${_crazy_faces}
  COMMAND pellor-cardfaces crazy ${_faces_dir}/sheet.png ${PELLOR_CARD_LOOSE}
  DEPENDS pellor-cardfaces ${_faces_dir}/sheet.png
  COMMENT "Cutting the Crazy Eights faces"
  VERBATIM)
pellor_card_resources(${_crazy_faces})
# Go Fish's faces from the same sheet: the game's cel order, in the four
# orientations of the seats.
set(_gofish_faces ${PELLOR_CARD_LOOSE}/3402037.tex ${PELLOR_CARD_LOOSE}/3402038.tex ${PELLOR_CARD_LOOSE}/3402039.tex
                  ${PELLOR_CARD_LOOSE}/3402040.tex)
add_custom_command(
  OUTPUT ${_gofish_faces}
  COMMAND pellor-cardfaces gofish ${_faces_dir}/sheet.png ${PELLOR_CARD_LOOSE}
  DEPENDS pellor-cardfaces ${_faces_dir}/sheet.png
  COMMENT "Cutting the Go Fish faces"
  VERBATIM)
pellor_card_resources(${_gofish_faces})
