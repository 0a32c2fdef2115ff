LM=5
1 2
3 4
IMAGE=a.jpg
ID=a
LM=-2
ID=b
LM=1
5 6
ID=c
