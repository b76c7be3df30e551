# Brindlepost — the two set-up commands of the README, plus a few extras.
#   make demo   install what is missing, build, run the main job on the samples
#   make test   install what is missing, build with sanitizers, run every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := -G Ninja

.PHONY: deps release test demo bench fuzz clean

deps:
	@bash scripts/ensure-deps.sh

release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBP_TESTS=OFF
	cmake --build build/release -j $(JOBS)

test: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBP_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --test-dir build/test --output-on-failure -j $(JOBS)

demo: release
	@bash scripts/demo.sh build/release

bench: deps
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBP_TESTS=OFF -DBP_BENCHMARKS=ON
	cmake --build build/bench -j $(JOBS)
	@find build/bench/tests -type f -name 'bench_*' -perm -u+x | sort | while read -r b; do echo "== $$b"; "$$b"; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O2 \
	  -DBP_TESTS=OFF -DBP_FUZZ=ON
	@echo "fuzz targets: build/fuzz/tests/*/fuzz_*"
	cmake --build build/fuzz -j $(JOBS)

clean:
	rm -rf build
