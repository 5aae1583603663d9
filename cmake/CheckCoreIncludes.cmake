# The encoder kit must build from the standard library alone: no source of
# quenzo_core, nor any project header it includes (directly or through other
# project headers), may include a header of the platform layer, the controls or
# the painting code.

function(quenzo_check_core_includes sources)
  set(pending ${sources})
  set(seen "")
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      if(header MATCHES "^(quenzo/)?(frame|cli|demo|qt)/" OR header MATCHES
         "^quenzo/[a-z0-9]+/(Barcode1D|PDF417|MicroPDF417|Datamatrix|QRCode|MicroQRCode|Maxicode|AztecCode)\\.h$" OR header MATCHES "^quenzo/(Render|quenzo)\\.h$")
        file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${file})
        message(FATAL_ERROR "quenzo_core must not include ${header} (in ${where}): "
                            "the encoder kit builds without the platform layer and the controls")
      endif()
      foreach(root ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
        if(EXISTS ${root}/${header})
          list(APPEND pending ${root}/${header})
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
