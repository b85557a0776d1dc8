#!/usr/bin/env python3
# What a recording loses to kill -9: runs the recording child (100 000 values
# a second into a file), kills it after 2.5 s, five times, and prints how far
# the last whole line lies before the kill and whether a line in the middle is
# torn. The child prints the monotonic clock at recording time 0; the lines
# carry their number, their time stamp and the value (= number).
#   tools/measure-kill-loss.py build/test/tests/instruments/orvana_recorder_child
import os, re, shutil, signal, subprocess, sys, tempfile, time
child = sys.argv[1]
for run in range(5):
    d = tempfile.mkdtemp()
    path = os.path.join(d, 'rec.dat')
    p = subprocess.Popen([child, path], stdout=subprocess.PIPE, env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    line = p.stdout.readline().decode()
    start = int(line.split()[1])
    time.sleep(2.5)
    killed = time.monotonic() * 1000
    os.kill(p.pid, signal.SIGKILL)
    p.wait()
    lines = open(path, 'rb').read().split(b'\r\n')
    whole = 0; last = 0.0; torn = 0
    for i, l in enumerate(lines[1:], 1):
        m = re.fullmatch(rb'(\d+) ([\d.]+) (\d+)', l)
        if not m or int(m.group(1)) != i or int(m.group(3)) != i:
            if i < len(lines) - 1: torn += 1
            continue
        whole = i; last = float(m.group(2))
    shutil.rmtree(d)
    lost_ms = killed - (start + last * 1000)
    print(f"run {run+1}: {whole} values in the file, last at {last:.3f} s, kill at {(killed-start)/1000:.3f} s, lost {lost_ms:.0f} ms (~{lost_ms*100:.0f} values), torn lines in the middle: {torn}")
