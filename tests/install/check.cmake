# Installs the built tree into a scratch prefix, then configures, builds and
# runs a small consumer that finds the library with find_package(Quenzo) and
# checks the pkg-config files. The core consumer links the encoder kit alone,
# without FreeType, fontconfig or libpng.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/consumer -B ${WORK_DIR}/build
                        -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the consumer failed")
endif()
file(READ ${WORK_DIR}/build/CMakeFiles/consumer_core.dir/link.txt core_link)
if(core_link MATCHES "freetype|fontconfig|png|libquenzo\\.")
  message(FATAL_ERROR "the core consumer links more than quenzo_core: ${core_link}")
endif()
foreach(program consumer_shared consumer_static consumer_core)
  execute_process(COMMAND ${WORK_DIR}/build/${program} ${WORK_DIR}/${program}.bmp RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${program} failed")
  endif()
endforeach()
set(ENV{PKG_CONFIG_PATH} ${WORK_DIR}/prefix/lib/pkgconfig)
execute_process(COMMAND pkg-config --libs --cflags quenzo RESULT_VARIABLE rc OUTPUT_VARIABLE flags)
if(rc OR NOT flags MATCHES "-lquenzo")
  message(FATAL_ERROR "pkg-config does not know quenzo: ${flags}")
endif()
execute_process(COMMAND pkg-config --libs --cflags quenzo_core RESULT_VARIABLE rc OUTPUT_VARIABLE flags)
if(rc OR NOT flags MATCHES "-lquenzo_core" OR flags MATCHES "freetype|fontconfig|png")
  message(FATAL_ERROR "pkg-config does not know quenzo_core alone: ${flags}")
endif()
