# Installs the built tree into a scratch prefix, then configures, builds and
# runs a small consumer that finds the library with find_package(Quenzo) and
# checks the pkg-config files. The core consumers link the encoder kit alone,
# without FreeType, fontconfig or libpng; one of them is the README's example,
# taken from the README as it stands.
file(REMOVE_RECURSE ${WORK_DIR})
file(READ ${SOURCE_DIR}/../../README.md readme_text)
# The C++ block after `marker` in the README, written to `file`.
function(readme_example marker file)
  string(FIND "${readme_text}" "<!-- ${marker}" at)
  if(at LESS 0)
    message(FATAL_ERROR "README.md has no ${marker}")
  endif()
  string(SUBSTRING "${readme_text}" ${at} -1 rest)
  string(REGEX MATCH "```cpp\n(.*)" block "${rest}")
  string(FIND "${CMAKE_MATCH_1}" "```" end)
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} example)
  file(WRITE ${file} "${example}")
endfunction()
readme_example("quenzo_core example" ${WORK_DIR}/readme_example.cpp)
readme_example("one-call example" ${WORK_DIR}/readme_one_call.cpp)
# The Qt example, built when the library was built with Quenzo::qt.
readme_example("quenzo_qt example" ${WORK_DIR}/readme_qt_example.cpp)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/consumer -B ${WORK_DIR}/build
                        -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=Release
                        -DREADME_EXAMPLE=${WORK_DIR}/readme_example.cpp
                        -DREADME_ONE_CALL=${WORK_DIR}/readme_one_call.cpp
                        -DREADME_QT_EXAMPLE=${WORK_DIR}/readme_qt_example.cpp
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the consumer failed")
endif()
if(EXISTS ${WORK_DIR}/prefix/lib/cmake/Quenzo/QuenzoQtTargets.cmake AND NOT EXISTS ${WORK_DIR}/build/consumer_qt)
  message(FATAL_ERROR "Quenzo::qt is installed but the README's Qt example was not built")
endif()
foreach(program consumer_core consumer_readme)
  file(READ ${WORK_DIR}/build/CMakeFiles/${program}.dir/link.txt core_link)
  if(core_link MATCHES "freetype|fontconfig|png|libquenzo\\." OR NOT core_link MATCHES "libquenzo_core\\.a")
    message(FATAL_ERROR "${program} links more than quenzo_core: ${core_link}")
  endif()
endforeach()
# The example prints the symbol with a quiet zone of two modules, two
# characters per module: 25 rows of 50 characters for the 21 x 21 modules of
# version 1 at least, every row as long as the symbol is high.
execute_process(COMMAND ${WORK_DIR}/build/consumer_readme RESULT_VARIABLE rc OUTPUT_VARIABLE printed)
string(REGEX REPLACE "\n$" "" printed "${printed}")
string(REPLACE "\n" ";" rows "${printed}")
list(LENGTH rows height)
math(EXPR expected "2 * ${height}")
foreach(row ${rows})
  string(LENGTH "${row}" width)
  if(rc OR height LESS 25 OR NOT width EQUAL expected OR NOT row MATCHES "^[# ]+$")
    message(FATAL_ERROR "the README example printed no QR Code (exit ${rc}):\n${printed}")
  endif()
endforeach()
# The one-call example writes its files where it runs and prints the Data
# Matrix as rows of "##" and spaces.
execute_process(COMMAND ${WORK_DIR}/build/consumer_one_call WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE printed)
if(rc OR NOT EXISTS ${WORK_DIR}/qr.png OR NOT EXISTS ${WORK_DIR}/label.svg OR NOT printed MATCHES "^[# \n]+$")
  message(FATAL_ERROR "the README's one-call example failed (exit ${rc}):\n${printed}")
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
# The flags must point into the prefix the files were installed to (not the
# one configured): a program built with them alone compiles, links and runs.
string(STRIP "${flags}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND c++ ${SOURCE_DIR}/consumer/main.cpp ${flags} -o ${WORK_DIR}/consumer_pkgconfig
                RESULT_VARIABLE rc ERROR_VARIABLE errors)
if(rc)
  message(FATAL_ERROR "building with pkg-config's flags failed (${flags}):\n${errors}")
endif()
set(ENV{LD_LIBRARY_PATH} ${WORK_DIR}/prefix/lib)
execute_process(COMMAND ${WORK_DIR}/consumer_pkgconfig ${WORK_DIR}/consumer_pkgconfig.bmp RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the program built with pkg-config's flags failed")
endif()
execute_process(COMMAND pkg-config --libs --cflags quenzo_core RESULT_VARIABLE rc OUTPUT_VARIABLE flags)
if(rc OR NOT flags MATCHES "-lquenzo_core" OR flags MATCHES "freetype|fontconfig|png")
  message(FATAL_ERROR "pkg-config does not know quenzo_core alone: ${flags}")
endif()
