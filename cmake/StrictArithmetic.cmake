# The arithmetic is part of the file format: every digit of the line file
# depends on where values are rounded. These options come after any user
# CXXFLAGS on the command line, so they win over -ffast-math or contraction.
function(vzv_strict_arithmetic target)
  target_compile_options(${target} PRIVATE
    -ffp-contract=off -fno-fast-math -fno-unsafe-math-optimizations
    -fno-finite-math-only -ftrapping-math -fmath-errno -mfpmath=sse)
endfunction()
