# One static library per source folder. Sources are found by glob so that a new unit
# is just a new file pair; CONFIGURE_DEPENDS re-globs on every build.

set(QVX_PCH_HEADERS
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QByteArray>
  <QtCore/QList>
  <QtCore/QHash>
  <QtCore/QMap>
  <QtCore/QVariant>
  <QtCore/QObject>
  <QtCore/QIODevice>
  <QtCore/QFile>
  <QtCore/QBuffer>
  <QtGui/QColor>
  <QtGui/QFont>
  <QtGui/QPainter>
  <QtGui/QImage>
  <memory>
  <vector>
  <string>
  <functional>
  <algorithm>
)

# Warnings and sanitizers of every target of the project: the libraries pass them on to
# whatever links them (programs, tests, benchmarks, fuzz targets), so the whole process is
# instrumented alike.
add_library(qvx_build_options INTERFACE)
add_library(qvx::build_options ALIAS qvx_build_options)
target_compile_options(qvx_build_options INTERFACE -Wall -Wextra)
if(QVX_SANITIZE)
  target_compile_options(qvx_build_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(qvx_build_options INTERFACE -fsanitize=address,undefined)
endif()

# Writes a generated source only when its text changes: rewriting it on every configure would
# make every start rebuild and relink the program.
function(qvx_write_if_changed file content)
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()

# qvx_library(<target> DEPS <targets...> [SUBDIRS <dirs...>])
function(qvx_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    qvx_write_if_changed(${stub} "// placeholder until the folder has units\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  add_library(qvx::${target} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  qvx_target_options(${target})
  qvx_product_options(${target})
endfunction()

# The libraries and the program are kept free of warnings; tests, benchmarks and fuzz targets
# are checked by the full build's log instead, so a new compiler's warning cannot block them.
function(qvx_product_options target)
  if(QVX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(qvx_target_options target)
  target_link_libraries(${target} PUBLIC qvx::build_options)
  if(QVX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  if(QVX_PCH)
    target_precompile_headers(${target} PRIVATE ${QVX_PCH_HEADERS})
  endif()
endfunction()
