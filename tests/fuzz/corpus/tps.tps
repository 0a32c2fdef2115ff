LM=3
10.5 20.0
30.25 40
50 60.125
IMAGE=fish01.jpg
ID=fish01
SCALE=0.5
LM=3
11 21
31 41
51 61
IMAGE=fish02.jpg
ID=fish02
