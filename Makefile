# Newcomer commands: `make play` (build and start the game in a window),
# `make test` (build everything and run every test) and `make bench` (build and
# run the benchmarks). Each installs missing packages. `make fuzz` runs every
# fuzz target for FUZZ_SECONDS each (clang with libFuzzer, in build-fuzz/).
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= level_text settings_text settings_open catalogue color_names replay_actions game

.PHONY: all deps configure build play test bench fuzz format tidy clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/tintrove

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: BUILD = build-bench
bench: CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Release
bench: build
	$(BUILD)/tintrove_bench --benchmark_min_time=0.2

# New inputs go to build-fuzz/corpus/NAME (the committed seeds in fuzz/corpus
# are only read); a crash is written to build-fuzz/crashes/ and stops the run.
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DTINTROVE_FUZZ=ON \
		-DTINTROVE_BUILD_TESTS=OFF -DTINTROVE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz --target fuzz_all -j $(JOBS)
	@mkdir -p build-fuzz/crashes
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p build-fuzz/corpus/$$target; \
		echo "== fuzz $$target for $(FUZZ_SECONDS) s"; \
		TINTROVE_DATA=$(CURDIR)/data build-fuzz/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) \
			-print_final_stats=1 -artifact_prefix=build-fuzz/crashes/$$target- \
			build-fuzz/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

tidy: configure
	git ls-files 'src/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build build-*
