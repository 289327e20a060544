# The two commands of the quick start, the benchmark, the fuzzers, installing and packaging. Each
# installs what it lacks first.
.PHONY: run test bench fuzz build install package web web-serve

BUILD_DIR ?= build
TEST_DIR ?= build-test
WEB_DIR ?= build-web
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)

build:
	scripts/install-deps.sh build
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) --target kelvo -j $(JOBS)

# A first start finds a script that runs at once: hello.fnt, unless a "fonte.txt" is there already.
run: build
	[ -e $(BUILD_DIR)/fonte.txt ] || cp examples/hello.fnt $(BUILD_DIR)/fonte.txt
	cd examples && ../$(BUILD_DIR)/kelvo

# The program, its manual page, desktop entry, icons and script file type, the examples, the
# language guide and the copyright file, under PREFIX (DESTDIR is honoured, for staging).
PREFIX ?= /usr/local
install:
	scripts/install-deps.sh build
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) --target kelvo icons manpage debian_changelog -j $(JOBS)
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A .deb for Debian 12 in $(BUILD_DIR), with the packages of its libraries declared, checked by
# lintian: an error fails the target.
package:
	scripts/install-deps.sh package
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF
	cmake --build $(BUILD_DIR) --target kelvo icons manpage debian_changelog -j $(JOBS)
	rm -f $(BUILD_DIR)/kelvo_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --fail-on error --info $(BUILD_DIR)/kelvo_*.deb

# Kelvo in the browser: the page in $(WEB_DIR)/site, built by Debian's emscripten; every file it
# needs is in that folder.
web:
	scripts/install-deps.sh web
	JOBS=$(JOBS) web/build.sh $(WEB_DIR)

WEB_PORT ?= 8000
web-serve: web
	@echo "Kelvo in the browser: http://127.0.0.1:$(WEB_PORT)/"
	cd $(WEB_DIR)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The page is built too: its tests in headless Chromium are among ctest's.
test:
	scripts/install-deps.sh test
	JOBS=$(JOBS) web/build.sh $(WEB_DIR)
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON -DKELVO_TESTS=ON \
	  -DKELVO_WEB_SITE=$(abspath $(WEB_DIR))/site
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# A separate release build (no sanitizers, no tests) of Kelvo and the peer programs, and the page,
# then one run.
bench:
	scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF -DKELVO_SANITIZE=OFF -DKELVO_BENCH=ON
	cmake --build $(BENCH_DIR) --target kelvo_bench qt_minimal sdl_peer -j $(JOBS)
	JOBS=$(JOBS) web/build.sh $(WEB_DIR)
	KELVO_SITE=$(abspath $(WEB_DIR))/site bench/run.sh $(BENCH_DIR)

# The libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer), each run for
# FUZZ_SECONDS; inputs that fail land in fuzz/crashes/, which `make test` replays.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= script_file run_script bmp
fuzz:
	scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKELVO_FUZZ=ON -DKELVO_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzzer)
	fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)
