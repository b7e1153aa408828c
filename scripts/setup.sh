# What the scripts share: installing packages, building a preset, making a demo database. To be sourced.
# It writes to standard error only, and leaves standard output to the job itself.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libsqlite3-dev sqlite3 unixodbc-dev libcups2-dev fontconfig fonts-liberation)
test_packages=(libgtest-dev libgmock-dev poppler-utils postgresql odbc-postgresql cups-daemon xvfb xdotool openbox)
lint_packages=(clang-format clang-tidy)
bench_packages=(time)

# need PACKAGE...: installs those that are missing, or says which they are where it cannot.
need() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian. Going on in the hope that it has the equivalents of: $*" >&2
        return
    fi

    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing, and there is no sudo to install them with: ${missing[*]}" >&2
            exit 2
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET]
build() {
    (
        cd "$root"
        [[ -f build/$1/build.ninja ]] || cmake --preset "$1"
        cmake --build --preset "$1" --target "${2:-all}"
    ) >&2
}

# make_demo FILE
make_demo() {
    rm -f "$1" "$1-wal" "$1-shm"
    cat "$root/db/schema.sql" "$root/db/demo.sql" | sqlite3 -bail "$1"
}
