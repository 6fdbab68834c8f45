# The build that the benchmarks measure, chosen by QV_BENCH_PRESET: win64 (the default) under Wine's
# 64-bit loader, or win32 under its 32-bit loader, which only a machine that runs 32-bit code can use.
# Sets bench_preset, build, bench_loader, bench_objdump; scripts/winebed.sh must be sourced after it.
bench_preset=${QV_BENCH_PRESET:-win64}
case "$bench_preset" in
  win64)
    bench_loader=/usr/lib/wine/wine64
    bench_objdump=x86_64-w64-mingw32-objdump
    ;;
  win32)
    bench_loader=/usr/lib/wine/wine
    bench_objdump=i686-w64-mingw32-objdump
    ;;
  *)
    echo "QV_BENCH_PRESET must be win64 or win32, not $bench_preset" >&2
    exit 2
    ;;
esac
build=$root/build/$bench_preset
# Wine starts further programs (the uninstaller, the service) through the same loader.
bench_use_loader() {
  export WINELOADER=$bench_loader
}
