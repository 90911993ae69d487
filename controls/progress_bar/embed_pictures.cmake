# Writes OUTPUT, a header with one byte array per PNG file in PICTURES ("|"-separated), named
# after the file.
string(REPLACE "|" ";" PICTURES "${PICTURES}")
set(text "#pragma once\n\n// Generated from resources/progress_bar by embed_pictures.cmake.\n\n")
string(APPEND text "#include <cstdint>\n\nnamespace progress_bar::picture_data {\n")
foreach(file ${PICTURES})
    get_filename_component(name ${file} NAME_WE)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND text "inline constexpr std::uint8_t ${name}[] = {${bytes}};\n")
endforeach()
string(APPEND text "} // namespace progress_bar::picture_data\n")
file(WRITE ${OUTPUT} "${text}")
