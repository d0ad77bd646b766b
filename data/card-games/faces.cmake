# The face creator's data: faces/pieces.txt are the talking pieces, drawn by
# pellor-imagegen (kind facepiece) into their own loose folder and packed in
# the native layout as bin/characters/1020000.prf (an archive name the face
# creator registers); faces/catalogue.ini is the piece catalogue, resource
# 1022005 and its copy 1000001 in the main archive; faces/seeds.txt are the
# faces shipped in bin/FaceCreator, which start-up copies into the player's
# faces folder.
set(_faces_folder ${CMAKE_CURRENT_LIST_DIR}/faces)
set(_faces_loose ${CMAKE_BINARY_DIR}/data/card-games/face-pieces)
set(_faces_archive ${PELLOR_BIN_DIR}/characters/1020000.prf)
set(_faces_seeds_out ${PELLOR_BIN_DIR}/FaceCreator)
file(MAKE_DIRECTORY ${_faces_loose} ${PELLOR_BIN_DIR}/characters ${_faces_seeds_out})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_faces_folder}/pieces.txt ${_faces_folder}/seeds.txt)

file(STRINGS ${_faces_folder}/pieces.txt _piece_lines REGEX "^[0-9]+[ \t]")
set(_piece_outputs "")
foreach(_line ${_piece_lines})
  string(REGEX MATCH "^[0-9]+" _number "${_line}")
  list(APPEND _piece_outputs ${_faces_loose}/${_number}.tex)
endforeach()
add_custom_command(
  OUTPUT ${_faces_archive}
  BYPRODUCTS ${_piece_outputs}
  COMMAND pellor-imagegen ${_faces_loose} ${_faces_folder}/pieces.txt
  COMMAND pellor-pod pack ${_faces_loose} ${_faces_archive}
  DEPENDS pellor-imagegen pellor-pod ${_faces_folder}/pieces.txt
  COMMENT "Drawing the face creator's pieces into 1020000.prf"
  VERBATIM)

set(_catalogue_outputs ${PELLOR_CARD_LOOSE}/1022005.ini ${PELLOR_CARD_LOOSE}/1000001.ini)
add_custom_command(
  OUTPUT ${_catalogue_outputs}
  COMMAND ${CMAKE_COMMAND} -E copy ${_faces_folder}/catalogue.ini ${PELLOR_CARD_LOOSE}/1022005.ini
  COMMAND ${CMAKE_COMMAND} -E copy ${_faces_folder}/catalogue.ini ${PELLOR_CARD_LOOSE}/1000001.ini
  DEPENDS ${_faces_folder}/catalogue.ini
  COMMENT "Copying the face creator's catalogue"
  VERBATIM)
pellor_card_resources(${_catalogue_outputs})

file(STRINGS ${_faces_folder}/seeds.txt _seed_lines REGEX "^[^# \t][^ \t]*\\.fac[ \t]")
set(_seed_outputs "")
foreach(_line ${_seed_lines})
  string(REGEX MATCH "^[^ \t]+" _name "${_line}")
  string(REGEX REPLACE "\\.fac$" ".voc" _voice "${_name}")
  list(APPEND _seed_outputs ${_faces_seeds_out}/${_name} ${_faces_seeds_out}/${_voice})
endforeach()
add_custom_command(
  OUTPUT ${_seed_outputs}
  COMMAND pellor-facegen ${_faces_seeds_out} ${_faces_folder}/seeds.txt
  DEPENDS pellor-facegen ${_faces_folder}/seeds.txt
  COMMENT "Writing the seed faces"
  VERBATIM)
add_custom_target(card_games_faces ALL DEPENDS ${_faces_archive} ${_seed_outputs})
