# The interface font, DejaVu Sans regular and bold, is copied from the Debian font package
# into the build's content at configure time, with its licence beside it.
set(TAVIMO_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder holding DejaVuSans.ttf")
set(TAVIMO_FONT_DIR ${PROJECT_BINARY_DIR}/content/fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${TAVIMO_FONT_SOURCE_DIR}/${font})
    message(FATAL_ERROR "${TAVIMO_FONT_SOURCE_DIR}/${font} is missing: install fonts-dejavu-core")
  endif()
  file(COPY ${TAVIMO_FONT_SOURCE_DIR}/${font} DESTINATION ${TAVIMO_FONT_DIR})
endforeach()
if(EXISTS /usr/share/doc/fonts-dejavu-core/copyright)
  file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${TAVIMO_FONT_DIR}/LICENSE)
endif()
