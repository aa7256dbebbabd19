# Installs the build into a fresh prefix and uses it the way a consumer does:
# the installed tree holds what it should (and no library-private header),
# the installed program runs, a project outside the source tree builds against
# find_package(Vexa) and runs, a version newer than the package is refused,
# and, where pkg-config is installed, the same program builds from vexa.pc.
#
# cmake -DBUILD_DIR= -DWORK_DIR= -DSOURCE_DIR= -DCONSUMER_DIR= -DVERSION= -DLIBDIR=
#       -DBINDIR= -DINCLUDEDIR= -DMANDIR= -DDATADIR= -DDOCS=ON|OFF -DGENERATOR=
#       -DCXX= [-DCONFIG=] -P install_test.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${line}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args})

# ---- The installed tree ------------------------------------------------------
set(expected
  ${BINDIR}/vexa
  ${LIBDIR}/cmake/Vexa/VexaConfig.cmake
  ${LIBDIR}/cmake/Vexa/VexaConfigVersion.cmake
  ${LIBDIR}/cmake/Vexa/VexaTargets.cmake
  ${LIBDIR}/pkgconfig/vexa.pc)
if(DOCS)
  list(APPEND expected ${MANDIR}/man1/vexa.1 ${DATADIR}/bash-completion/completions/vexa)
endif()
foreach(path ${expected})
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(GLOB libraries ${prefix}/${LIBDIR}/libvexa.a ${prefix}/${LIBDIR}/libvexa.so)
if(NOT libraries)
  message(FATAL_ERROR "no libvexa in ${prefix}/${LIBDIR}")
endif()

# Exactly the public headers, nothing from the library's own folders.
file(GLOB_RECURSE installed RELATIVE ${prefix}/${INCLUDEDIR} ${prefix}/${INCLUDEDIR}/*)
file(GLOB_RECURSE public RELATIVE ${SOURCE_DIR}/include ${SOURCE_DIR}/include/*.h)
list(SORT installed)
list(SORT public)
if(NOT installed STREQUAL public)
  message(FATAL_ERROR "installed headers differ from include/:\n  installed: ${installed}\n  public: ${public}")
endif()

# The installed program runs from the prefix (a shared build finds its library there).
run(${prefix}/${BINDIR}/vexa -version)
if(NOT run_output MATCHES "^HTML Vexa for ")
  message(FATAL_ERROR "unexpected version line: ${run_output}")
endif()

# ---- A consumer through find_package ---------------------------------------
set(consumer_args -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
if(CONFIG)
  list(APPEND consumer_args -DCMAKE_BUILD_TYPE=${CONFIG})
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer ${consumer_args} -DVEXA_REQUIRED_VERSION=${VERSION})
if(NOT run_output MATCHES "Vexa ${VERSION} found in ${prefix}/")
  message(FATAL_ERROR "the package did not come from the prefix:\n${run_output}")
endif()
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer ${config_args})
file(GLOB_RECURSE programs ${WORK_DIR}/consumer/consumer ${WORK_DIR}/consumer/consumer.exe)
list(GET programs 0 program)
run(${program})
message(STATUS "find_package consumer: ${run_output}")

# The version file refuses a newer major version.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
math(EXPR newer "${major} + 1")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer-newer ${consumer_args}
          -DVEXA_REQUIRED_VERSION=${newer}.0
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "${VERSION}")
  message(FATAL_ERROR "find_package(Vexa ${newer}.0) should fail naming version ${VERSION}:\n${err}")
endif()

# ---- A consumer through pkg-config -----------------------------------------
find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
  message(STATUS "pkg-config is not installed: the vexa.pc build is skipped")
  return()
endif()
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(${PKG_CONFIG} --modversion vexa)
string(STRIP "${run_output}" modversion)
if(NOT modversion STREQUAL VERSION)
  message(FATAL_ERROR "vexa.pc says version ${modversion}, expected ${VERSION}")
endif()
run(${PKG_CONFIG} --cflags --libs --static vexa)
separate_arguments(flags UNIX_COMMAND "${run_output}")
run(${CXX} -std=c++20 ${CONSUMER_DIR}/consumer.cpp ${flags} -Wl,-rpath,${prefix}/${LIBDIR}
    -o ${WORK_DIR}/pc-consumer)
run(${WORK_DIR}/pc-consumer)
message(STATUS "pkg-config consumer: ${run_output}")
