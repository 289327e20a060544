# The two commands of the quick start, and the benchmark. Each installs what it lacks first.
.PHONY: run test bench fuzz build

BUILD_DIR ?= build
TEST_DIR ?= build-test
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)

build:
	scripts/install-deps.sh build
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) --target kelvo -j $(JOBS)

run: build
	cd examples && ../$(BUILD_DIR)/kelvo

test:
	scripts/install-deps.sh test
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON -DKELVO_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# A separate release build (no sanitizers, no tests) of Kelvo and the peer programs, then one run.
bench:
	scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF -DKELVO_SANITIZE=OFF -DKELVO_BENCH=ON
	cmake --build $(BENCH_DIR) --target kelvo_bench qt_minimal sdl_peer -j $(JOBS)
	bench/run.sh $(BENCH_DIR)
