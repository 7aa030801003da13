# The Windows program's package: the fonts the reports draw with beside the program, and
# CPack's ZIP of the installed folder (cmake --build build-windows --target package).

# pango draws through fontconfig on Windows too (reports/static_setup_windows.cpp), with
# these faces: DejaVu Sans for the charts, Nimbus Sans (Helvetica's twin, italics for the
# third heading level) for the PDF report. They come from the build machine's Debian fonts.
set(ORIFEXA_FONT_FILES
    truetype/dejavu/DejaVuSans.ttf
    truetype/dejavu/DejaVuSans-Bold.ttf
    opentype/urw-base35/NimbusSans-Regular.otf
    opentype/urw-base35/NimbusSans-Bold.otf
    opentype/urw-base35/NimbusSans-Italic.otf
    opentype/urw-base35/NimbusSans-BoldItalic.otf)
set(ORIFEXA_FONTS_DIR ${PROJECT_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${ORIFEXA_FONTS_DIR})
foreach(font IN LISTS ORIFEXA_FONT_FILES)
  get_filename_component(font_name ${font} NAME)
  set(font_path /usr/share/fonts/${font})
  if(NOT EXISTS ${font_path})
    message(FATAL_ERROR "${font_path} is missing; scripts/install-deps installs the fonts.")
  endif()
  configure_file(${font_path} ${ORIFEXA_FONTS_DIR}/${font_name} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/fonts.conf ${ORIFEXA_FONTS_DIR}/fonts.conf COPYONLY)

# fontconfig looks for fonts\fonts.conf beside the running program, so each program that draws
# text gets the folder beside it in the build tree too.
function(orifexa_fonts_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ORIFEXA_FONTS_DIR} $<TARGET_FILE_DIR:${target}>/fonts)
endfunction()

install(DIRECTORY ${ORIFEXA_FONTS_DIR} DESTINATION .)

set(CPACK_GENERATOR ZIP)
# The zip carries the program without its symbol tables.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME orifexa)
set(CPACK_PACKAGE_VENDOR Brevanto)
set(CPACK_PACKAGE_FILE_NAME orifexa-${PROJECT_VERSION}-windows-x64)
include(CPack)
