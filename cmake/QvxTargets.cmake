# One static library per source folder. Sources are found by glob so that a new unit
# is just a new file pair; CONFIGURE_DEPENDS re-globs on every build.

# Precompiled system headers: the Qt and standard headers most of the sources include. Only
# system headers go in, never our own, so that a source cannot lean on a project header it does
# not include; that every header of ours stands on its own is checked apart (QVX_HEADER_CHECK).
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
  <QtCore/QDir>
  <QtCore/QFileInfo>
  <QtGui/QColor>
  <QtGui/QFont>
  <QtGui/QPainter>
  <QtGui/QImage>
  <QtGui/QPixmap>
  <QtGui/QKeyEvent>
  <QtWidgets/QWidget>
  <QtWidgets/QApplication>
  <QtWidgets/QDialog>
  <QtWidgets/QLabel>
  <QtWidgets/QPushButton>
  <QtWidgets/QLineEdit>
  <QtWidgets/QComboBox>
  <QtWidgets/QCheckBox>
  <QtWidgets/QBoxLayout>
  <memory>
  <vector>
  <string>
  <functional>
  <algorithm>
  <cmath>
  <cstdint>
  <utility>
)
# The tests' precompiled headers add the test frameworks.
set(QVX_TEST_PCH_HEADERS ${QVX_PCH_HEADERS}
  <QtCore/QTemporaryDir>
  <QtTest/QTest>
  <gtest/gtest.h>
  <gmock/gmock.h>
)

# Warnings and sanitizers of every target of the project: the libraries pass them on to
# whatever links them (programs, tests, benchmarks, fuzz targets), so the whole process is
# instrumented alike.
add_library(qvx_build_options INTERFACE)
add_library(qvx::build_options ALIAS qvx_build_options)
target_compile_options(qvx_build_options INTERFACE -Wall -Wextra)
if(QVX_PCH)
  # A precompiled header the compiler refuses is a warning, so a stale one cannot slow the
  # build silently.
  target_compile_options(qvx_build_options INTERFACE -Winvalid-pch)
endif()
# mold links the large sanitized test programs in a fraction of the time of the default linker.
find_program(QVX_MOLD mold)
if(QVX_MOLD)
  target_link_options(qvx_build_options INTERFACE -fuse-ld=mold)
endif()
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
  set(headers ${sources})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  qvx_check_headers(${target} ${headers})
  qvx_first_include_pchs(${target})
endfunction()

# The libraries and the program are kept free of warnings; tests, benchmarks and fuzz targets
# are checked by the full build's log instead, so a new compiler's warning cannot block them.
function(qvx_product_options target)
  if(QVX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every target of the project but the tests shares one precompiled header, made for the first
# library that asks (the platform layer): the header holds only system headers, and their flags
# are the same everywhere, so one compile serves all. Tests share theirs the same way.
function(qvx_target_options target)
  target_link_libraries(${target} PUBLIC qvx::build_options)
  if(QVX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  if(QVX_PCH)
    get_property(owner GLOBAL PROPERTY QVX_PCH_OWNER)
    # The fuzz build instruments some targets and not others, so each keeps a header of its own.
    if(QVX_FUZZ)
      target_precompile_headers(${target} PRIVATE ${QVX_PCH_HEADERS})
    elseif(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${target} PRIVATE ${QVX_PCH_HEADERS})
      set_property(GLOBAL PROPERTY QVX_PCH_OWNER ${target})
    endif()
  endif()
endfunction()

function(qvx_test_target_options target)
  target_link_libraries(${target} PUBLIC qvx::build_options)
  if(QVX_PCH)
    get_property(owner GLOBAL PROPERTY QVX_TEST_PCH_OWNER)
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${target} PRIVATE ${QVX_TEST_PCH_HEADERS})
      set_property(GLOBAL PROPERTY QVX_TEST_PCH_OWNER ${target})
    endif()
  endif()
endfunction()

# Compiles each header of <target> on its own (with the target's include folders and
# definitions), so that no header leans on what an includer happened to include before it.
# Syntax only, by clang where installed: the real compile of every source follows anyway.
function(qvx_check_headers target)
  if(NOT QVX_HEADER_CHECK)
    return()
  endif()
  find_program(QVX_HEADER_CHECK_CXX NAMES clang++ ${CMAKE_CXX_COMPILER})
  # The system's own Python: a version manager's shim in front of it costs more per call
  # than the check it runs.
  find_program(QVX_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(QVX_PYTHON NAMES python3 REQUIRED)
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  # The compiler's own folder may not be named again: it would break #include_next.
  set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include/?$>")
  set(stamps)
  foreach(header IN LISTS ARGN)
    # A piece of a larger header says so in its first lines ("Part of DB.h; include that
    # header") and is checked through that header.
    file(STRINGS ${header} piece LIMIT_COUNT 6 REGEX "Part of [A-Za-z0-9_]+\\.h")
    if(piece)
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${relative} id)
    set(stamp ${CMAKE_BINARY_DIR}/header_check/${id}.stamp)
    # The check script lets precompiled Qt headers stand in for the ones the header reaches
    # anyway; one set of them per target, since they must see the target's definitions.
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${QVX_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/check_header.py
        --cxx ${QVX_HEADER_CHECK_CXX} --root ${PROJECT_SOURCE_DIR}
        --pch-dir ${CMAKE_BINARY_DIR}/header_check/pch/${target}
        --stamp ${stamp} --header ${header} --
        "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
        "$<$<BOOL:${includes}>:-isystem$<JOIN:${includes},;-isystem>>"
      DEPENDS ${header} ${PROJECT_SOURCE_DIR}/scripts/check_header.py
      DEPFILE ${stamp}.d
      COMMENT "Checking that ${relative} stands on its own"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  if(stamps)
    set(name ${target}_header_check)
    while(TARGET ${name})
      string(APPEND name _more)
    endwhile()
    add_custom_target(${name} ALL DEPENDS ${stamps})
  endif()
endfunction()

# Sources of one target that open with the same header of ours share a precompiled header made
# of the target's precompiled system headers followed by that header. Such a source sees exactly
# what it saw (that header came first anyway, and its own include of it is then a repeat); only
# the header is parsed once for the group instead of once per source. A source with anything but
# comments before its first include keeps the target's precompiled header, and so does a source
# that several targets compile (its settings would hold for all of them).
#
# Runs at the end of the target's folder, once the target is complete and in the scope where the
# packages it links were found.
function(qvx_first_include_pchs target)
  if(NOT QVX_PCH OR QVX_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY QVX_FIRST_INCLUDE_TARGETS ${target})
  # A deferred call reads its arguments when it runs: the name goes in as text.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL qvx_first_include_pch [[${target}]])")
endfunction()

function(qvx_first_include_pch target)
  get_property(targets GLOBAL PROPERTY QVX_FIRST_INCLUDE_TARGETS)
  set(elsewhere)
  foreach(other IN LISTS targets)
    if(NOT other STREQUAL target)
      get_target_property(other_sources ${other} SOURCES)
      list(APPEND elsewhere ${other_sources})
    endif()
  endforeach()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(folders ${target} INCLUDE_DIRECTORIES)
  if(NOT folders)
    set(folders)
  endif()
  set(ids)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      set(source ${source_dir}/${source})
    endif()
    if(NOT source MATCHES "\\.cpp$" OR source IN_LIST elsewhere OR NOT EXISTS ${source})
      continue()
    endif()
    file(STRINGS ${source} lines LIMIT_COUNT 40)
    set(header)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*(//.*)?$")
        continue()
      endif()
      # Found where the compiler looks first: beside the source, then in the target's folders.
      if(line MATCHES "^#include \"([^\"]+)\"")
        set(name ${CMAKE_MATCH_1})
        get_filename_component(dir ${source} DIRECTORY)
        foreach(folder IN ITEMS ${dir} ${folders})
          if(EXISTS ${folder}/${name})
            get_filename_component(header ${folder}/${name} ABSOLUTE)
            break()
          endif()
        endforeach()
      endif()
      break()
    endforeach()
    if(header)
      string(SHA1 id "${header}")
      string(SUBSTRING ${id} 0 10 id)
      list(APPEND ids ${id})
      set(header_${id} ${header})
      list(APPEND members_${id} ${source})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES ids)
  get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(NOT reuse)
    set(reuse ${target})
  endif()
  foreach(id IN LISTS ids)
    list(LENGTH members_${id} count)
    # A precompiled header costs about three parses of what it holds.
    if(count LESS 4)
      continue()
    endif()
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/first_include_pch/${target}_${id}.cpp)
    qvx_write_if_changed(${generated} "#include \"${header_${id}}\"\n")
    set(lib ${target}_pch_${id})
    add_library(${lib} OBJECT ${generated})
    # The target's own settings; what it takes from the libraries it links comes the same way
    # here, system folders staying system folders.
    foreach(property LINK_LIBRARIES COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_OPTIONS)
      get_target_property(value ${target} ${property})
      if(NOT value)
        set(value)
      endif()
      set(${property} ${value})
    endforeach()
    target_link_libraries(${lib} PRIVATE ${LINK_LIBRARIES})
    target_compile_definitions(${lib} PRIVATE ${COMPILE_DEFINITIONS})
    target_include_directories(${lib} PRIVATE ${INCLUDE_DIRECTORIES})
    target_compile_options(${lib} PRIVATE ${COMPILE_OPTIONS})
    set_target_properties(${lib} PROPERTIES AUTOMOC OFF PRECOMPILE_HEADERS_REUSE_FROM ${reuse})
    set_source_files_properties(${generated} PROPERTIES
      COMPILE_OPTIONS "-fpch-instantiate-templates;-Xclang;-emit-pch;-x;c++-header")
    set(pch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${lib}.dir/first_include_pch/${target}_${id}.cpp.o)
    set_source_files_properties(${members_${id}} TARGET_DIRECTORY ${target} PROPERTIES
      SKIP_PRECOMPILE_HEADERS ON
      COMPILE_OPTIONS "-Xclang;-include-pch;-Xclang;${pch}"
      OBJECT_DEPENDS ${pch})
  endforeach()
endfunction()
