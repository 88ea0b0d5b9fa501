# The few functions that every library's CMakeLists.txt is written with.

# Adds each folder below `root` that has a CMakeLists.txt.
function(omnivar_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# A precompiled header that many targets share.
function(omnivar_precompiled_header name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES" ${ARGN})
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
endfunction()

set(OMNIVAR_CORE_HEADERS
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <span> <unordered_map> <variant> <vector>
    <QDateTime> <QDir> <QHash> <QLocale> <QObject> <QPointer> <QString> <QStringList> <QVariant>)
set(OMNIVAR_WIDGET_HEADERS ${OMNIVAR_CORE_HEADERS}
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPainter>
    <QPushButton> <QTreeWidget> <QWidget>)
omnivar_precompiled_header(pch_core HEADERS ${OMNIVAR_CORE_HEADERS} USES Qt6::Core)
omnivar_precompiled_header(pch_widgets HEADERS ${OMNIVAR_WIDGET_HEADERS} USES Qt6::Widgets)

# Gives `target` the sources of the current folder, less the folders that are targets of their own,
# and compiles the files of `resources/` in under ":/<target>/".
function(omnivar_take_sources target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    file(GLOB nested CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS nested)
        cmake_path(GET list PARENT_PATH folder)
        file(GLOB_RECURSE foreign ${folder}/*.cpp ${folder}/*.h)
        list(REMOVE_ITEM sources ${foreign} "")
    endforeach()
    target_sources(${target} PRIVATE ${sources} ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)

    file(GLOB_RECURSE resources CONFIGURE_DEPENDS resources/*)
    if(resources)
        qt_add_resources(${target} ${target}_resources
            PREFIX /${target} BASE ${CMAKE_CURRENT_SOURCE_DIR}/resources FILES ${resources})
    endif()
endfunction()

function(omnivar_use_precompiled_header target pch)
    target_precompile_headers(${target} REUSE_FROM ${pch})
    # -fPIC is given to all alike; a second flag or an export macro would invalidate the header.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF DEFINE_SYMBOL "")
endfunction()

function(omnivar_configure_target target)
    cmake_parse_arguments(ARG "WIDGETS" "" "USES;PRIVATE" ${ARGN})
    omnivar_take_sources(${target})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    if(ARG_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        set_target_properties(${target} PROPERTIES OMNIVAR_WIDGETS ON)
        omnivar_use_precompiled_header(${target} pch_widgets)
    else()
        omnivar_use_precompiled_header(${target} pch_core)
    endif()
endfunction()

# omnivar_library(<name> [WIDGETS] [USES <libraries>...] [PRIVATE <libraries>...])
# The libraries are shared and may leave no symbol undefined: so the linker holds their order.
function(omnivar_library name)
    add_library(${name} SHARED)
    omnivar_configure_target(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME omnivar_${name})
    target_link_options(${name} PRIVATE LINKER:--no-undefined LINKER:-Bsymbolic-functions)
    install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/omnivar)
endfunction()

# omnivar_program(<name> [WIDGETS] [USES <libraries>...])
function(omnivar_program name)
    add_executable(${name})
    omnivar_configure_target(${name} ${ARGN})
endfunction()
