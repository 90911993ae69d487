# Debian's hardening flags for every target of every build: the tool parses untrusted media.
# They come from dpkg-buildflags with every hardening feature on; its optimisation, debug and
# path-mapping flags are left to the build type.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")

function(brevox_debian_flags variable out)
    execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=|^-fdebug-prefix-map=")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

brevox_debian_flags(CPPFLAGS hardening_cppflags)
brevox_debian_flags(CXXFLAGS hardening_compile)
brevox_debian_flags(LDFLAGS hardening_link)
# Fortified functions need the optimiser; an unoptimised build would only warn about it.
list(TRANSFORM hardening_cppflags REPLACE "^(-D_FORTIFY_SOURCE=.*)$"
    "$<$<NOT:$<CONFIG:Debug>>:\\1>")
# Control-flow protection: a dpkg older than 1.22 does not name it yet.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$"
        AND NOT "-fcf-protection" IN_LIST hardening_compile)
    list(APPEND hardening_compile -fcf-protection)
endif()
# Stack clash protection: a dpkg older than 1.22 does not name it either.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86|aarch64|arm64)$"
        AND NOT "-fstack-clash-protection" IN_LIST hardening_compile)
    list(APPEND hardening_compile -fstack-clash-protection)
endif()
add_compile_options(${hardening_cppflags} ${hardening_compile})
add_link_options(${hardening_link})

# Position-independent executables, compiled and linked as such.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
